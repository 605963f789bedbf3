/*
 * Asks the update server for a product's latest version and compares it with the running one. The
 * server, time-outs and cancel flag must be set before check(), which fetches the answer and has
 * parseAnswer() read two numbers from its dotted text. isNewer() compares what the last check()
 * stored, so it counts only after one that returned true.
 */
#include "app/UpdateInfo.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/util/UrlRequest.h"

namespace quillora {

namespace {

bool isCSpace(uint8_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads a segment as the C library's atol does (blanks, a sign, then digits; anything
// else ends the number, and no digits read as 0), held to 32 bits instead of wrapping.
int32_t atolValue(std::string_view segment) {
  size_t at = 0;
  while (at < segment.size() && isCSpace(static_cast<uint8_t>(segment[at]))) ++at;
  bool negative = false;
  if (at < segment.size() && (segment[at] == '+' || segment[at] == '-')) negative = segment[at++] == '-';
  int64_t value = 0;
  // Capping at 2147483648 on each digit keeps the product within 64 bits and still lets a minus
  // sign reach INT32_MIN.
  for (; at < segment.size() && segment[at] >= '0' && segment[at] <= '9'; ++at)
    value = std::min<int64_t>(value * 10 + (segment[at] - '0'), int64_t{INT32_MAX} + 1);
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

}  // namespace

void UpdateInfo::setTimeouts(long connectMs, long totalMs) {
  connectTimeoutMs_ = connectMs;
  totalTimeoutMs_ = totalMs;
}

bool UpdateInfo::parseAnswer(const uint8_t* bytes, size_t size, int32_t& major, int32_t& minor) {
  if (!bytes || size > kAnswerLimit) return false;
  // The answer is read as a C string: a NUL ends it.
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> segments;
  size_t start = 0;
  while (start <= text.size() && segments.size() < 2) {
    size_t end = text.find('.', start);
    if (end == std::string_view::npos) end = text.size();
    // Empty segments are skipped and text after the second is ignored: "4..12.7" gives 4 and 12,
    // while "4." has one segment and fails.
    if (end > start) segments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (segments.size() < 2) return false;
  major = atolValue(segments[0]);
  minor = atolValue(segments[1]);
  return true;
}

bool UpdateInfo::check(int32_t product, int32_t major, int32_t minor) {
  currentMajor_ = major;
  currentMinor_ = minor;
  // Cleared first, so a failed check leaves no version from an earlier one.
  latestMajor_ = 0;
  latestMinor_ = 0;
  // Added in 64 bits, so a large product number cannot overflow.
  url_ = server_ + kRequestPath + "?pcd=" + std::to_string(int64_t{product} + kProductCodeOffset);

  UrlRequest request(url_.c_str());
  request.setTimeouts(connectTimeoutMs_, totalTimeoutMs_);
  request.setBodyLimit(kAnswerLimit);
  request.setCancelFlag(cancel_);
  if (!request.fetch()) return false;
  return parseAnswer(request.getData(), request.getDataSize(), latestMajor_, latestMinor_);
}

bool UpdateInfo::isNewer() const {
  // The minor numbers decide only when the majors are equal: 2.0 is newer than 1.9.
  return latestMajor_ > currentMajor_ || (latestMajor_ == currentMajor_ && latestMinor_ > currentMinor_);
}

}  // namespace quillora
