#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quillora {

// Downloads the whole body of one http or https URL into memory (libcurl).
//
// The request names itself "InetURL/1.0", takes the proxy the environment configures,
// follows redirects to http and https only and verifies certificates. It fails when the
// connection is not made within the connect time-out, when the whole transfer takes
// longer than the total time-out, when the final answer's status is outside 200-299, or
// when the body would be larger than the body limit.
//
// fetch may run on any thread; the hourglass is shown only when it runs on the user
// interface's thread.
class UrlRequest {
 public:
  static constexpr long kDefaultConnectTimeoutMs = 10'000;
  static constexpr long kDefaultTotalTimeoutMs = 30'000;
  static constexpr size_t kDefaultBodyLimit = 16u << 20;
  static constexpr const char* kAgent = "InetURL/1.0";

  // A null URL is kept as the empty one.
  explicit UrlRequest(const char* url);
  ~UrlRequest();
  UrlRequest(const UrlRequest&) = delete;
  UrlRequest& operator=(const UrlRequest&) = delete;

  // True with the body kept as the data; false leaves the data as it was.
  bool fetch();

  // Frees the old data and keeps a copy of the bytes (none for null).
  void setData(const uint8_t* bytes, uint32_t count);
  const uint8_t* getData() const { return data_.get(); }
  uint32_t getDataSize() const { return size_; }
  const std::string& url() const { return url_; }

  // Time-outs in milliseconds; 0 or less keeps the default.
  void setTimeouts(long connectMs, long totalMs);
  void setBodyLimit(size_t bytes) { bodyLimit_ = bytes; }
  // While the flag is set a running fetch stops at its next chance and fails.
  void setCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }

 private:
  std::string url_;
  std::unique_ptr<uint8_t[]> data_;
  uint32_t size_ = 0;
  long connectTimeoutMs_ = kDefaultConnectTimeoutMs;
  long totalTimeoutMs_ = kDefaultTotalTimeoutMs;
  size_t bodyLimit_ = kDefaultBodyLimit;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace quillora
