#include "foundation/util/UrlRequest.h"

#include <curl/curl.h>
#include <wx/thread.h>

#include <cstring>
#include <optional>
#include <vector>

#include "foundation/ui/WaitCursor.h"

namespace quillora {

namespace {

struct Transfer {
  std::vector<uint8_t> body;
  size_t limit = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t receive(char* bytes, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  if (length > transfer.limit - transfer.body.size()) {
    transfer.tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer.body.insert(transfer.body.end(), bytes, bytes + length);
  return length;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(user);
  return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

struct CurlHandle {
  CURL* handle = curl_easy_init();
  ~CurlHandle() {
    if (handle) curl_easy_cleanup(handle);
  }
};

// A function-local static rather than std::call_once: call_once keeps its state in
// thread-local storage of the C++ library, which the plug-in library (linking this
// foundation) must not need.
void initialiseOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

}  // namespace

UrlRequest::UrlRequest(const char* url) : url_(url ? url : "") {}

UrlRequest::~UrlRequest() = default;

void UrlRequest::setData(const uint8_t* bytes, uint32_t count) {
  data_.reset();
  size_ = 0;
  if (!bytes) return;
  // Even an empty body gets a buffer, so that a successful fetch is told by its data.
  data_ = std::make_unique<uint8_t[]>(count > 0 ? count : 1);
  if (count > 0) std::memcpy(data_.get(), bytes, count);
  size_ = count;
}

void UrlRequest::setTimeouts(long connectMs, long totalMs) {
  connectTimeoutMs_ = connectMs > 0 ? connectMs : kDefaultConnectTimeoutMs;
  totalTimeoutMs_ = totalMs > 0 ? totalMs : kDefaultTotalTimeoutMs;
}

bool UrlRequest::fetch() {
  std::optional<WaitCursor> hourglass;
  if (wxThread::IsMain()) hourglass.emplace();

  initialiseOnce();
  CurlHandle curl;
  if (!curl.handle || url_.empty()) return false;
  Transfer transfer;
  // The size is kept in 32 bits.
  transfer.limit = bodyLimit_ < UINT32_MAX ? bodyLimit_ : UINT32_MAX;
  transfer.cancel = cancel_;

  CURL* h = curl.handle;
  curl_easy_setopt(h, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(h, CURLOPT_USERAGENT, kAgent);
  // Only the web: a redirect to file:// or any other scheme must not read local data.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs_);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, totalTimeoutMs_);
  // Signals cannot time out name look-ups on a worker thread, so curl must not use them.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  // The answer must be the server's own, never a cached copy.
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);

  const CURLcode result = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  if (result != CURLE_OK || transfer.tooLarge || status < 200 || status > 299) return false;

  setData(transfer.body.data(), static_cast<uint32_t>(transfer.body.size()));
  if (!data_) {
    static const uint8_t nothing = 0;
    setData(&nothing, 0);
  }
  return true;
}

}  // namespace quillora
