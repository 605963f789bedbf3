#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quillora {

// Asks the update server for the newest released version and compares it with the
// running one. The request is the server's address (scheme and host, from the
// "update_server" preference) followed by "/swupdate/swvers.php?pcd=" and product + 5762;
// the answer is split at '.' (empty segments skipped) and its first two segments, read as
// atol reads them, are the major and minor numbers. Fewer than two segments, or an answer
// longer than 1 KiB, is a failure; a segment that does not start with a number reads as 0.
class UpdateInfo {
 public:
  static constexpr int32_t kProductNumber = 2422;
  static constexpr int32_t kProductCodeOffset = 5762;
  static constexpr int32_t kRunningMajor = 1;
  static constexpr int32_t kRunningMinor = 120;
  static constexpr const char* kRequestPath = "/swupdate/swvers.php";
  static constexpr size_t kAnswerLimit = 1024;

  UpdateInfo() = default;

  // Where check sends its request.
  void setServer(const std::string& server) { server_ = server; }
  // Time-outs of the request in milliseconds; 0 or less keeps the request's own.
  void setTimeouts(long connectMs, long totalMs);
  // While the flag is set a running check stops and fails.
  void setCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }

  // True when the server answered with a version, which is then the latest.
  bool check(int32_t product, int32_t major, int32_t minor);
  bool isNewer() const;

  int32_t currentMajor() const { return currentMajor_; }
  int32_t currentMinor() const { return currentMinor_; }
  int32_t latestMajor() const { return latestMajor_; }
  int32_t latestMinor() const { return latestMinor_; }
  const std::string& url() const { return url_; }

  // The version in an answer; false when it has fewer than two segments.
  static bool parseAnswer(const uint8_t* bytes, size_t size, int32_t& major, int32_t& minor);

 private:
  int32_t currentMajor_ = 0;
  int32_t currentMinor_ = 0;
  int32_t latestMajor_ = 0;
  int32_t latestMinor_ = 0;
  std::string url_;
  std::string server_;
  long connectTimeoutMs_ = 0;
  long totalTimeoutMs_ = 0;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace quillora
