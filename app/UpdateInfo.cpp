#include "app/UpdateInfo.h"

#include "foundation/util/UrlRequest.h"

namespace quillora {

namespace {

constexpr size_t kMaxDigits = 9;  // every such number fits 32 bits

// Reads a run of 1 to 9 digits at the position; false when there is none or it is longer.
bool readNumber(const uint8_t* bytes, size_t size, size_t& at, int32_t& number) {
  const size_t start = at;
  int32_t value = 0;
  while (at < size && bytes[at] >= '0' && bytes[at] <= '9') {
    if (at - start == kMaxDigits) return false;
    value = value * 10 + (bytes[at] - '0');
    ++at;
  }
  if (at == start) return false;
  number = value;
  return true;
}

}  // namespace

void UpdateInfo::setTimeouts(long connectMs, long totalMs) {
  connectTimeoutMs_ = connectMs;
  totalTimeoutMs_ = totalMs;
}

bool UpdateInfo::parseAnswer(const uint8_t* bytes, size_t size, int32_t& major, int32_t& minor) {
  if (!bytes || size > kAnswerLimit) return false;
  size_t at = 0;
  int32_t first = 0, second = 0;
  if (!readNumber(bytes, size, at, first)) return false;
  if (at >= size || bytes[at] != '.') return false;
  ++at;
  if (!readNumber(bytes, size, at, second)) return false;
  if (at < size && bytes[at] == '\r') ++at;
  if (at < size && bytes[at] == '\n') ++at;
  if (at != size) return false;
  major = first;
  minor = second;
  return true;
}

bool UpdateInfo::check(int32_t product, int32_t major, int32_t minor) {
  currentMajor_ = major;
  currentMinor_ = minor;
  latestMajor_ = 0;
  latestMinor_ = 0;
  url_ = server_ + kRequestPath + "?pcd=" + std::to_string(int64_t{product} + kProductCodeOffset);

  UrlRequest request(url_.c_str());
  request.setTimeouts(connectTimeoutMs_, totalTimeoutMs_);
  request.setBodyLimit(kAnswerLimit);
  request.setCancelFlag(cancel_);
  if (!request.fetch()) return false;
  return parseAnswer(request.getData(), request.getDataSize(), latestMajor_, latestMinor_);
}

bool UpdateInfo::isNewer() const {
  return latestMajor_ > currentMajor_ || (latestMajor_ == currentMajor_ && latestMinor_ > currentMinor_);
}

}  // namespace quillora
