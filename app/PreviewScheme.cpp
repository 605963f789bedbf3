#include "app/PreviewScheme.h"

#include <cstdint>
#include <map>
#include <string>

#include "app/PreviewSchemeHandler.h"
#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace {

// WebKit's network error "file does not exist", the answer for a name that is not ours.
constexpr int kFileDoesNotExist = 303;

using RequestCallback = void (*)(void* request, void* data);

// The web engine's and GLib's functions, looked up as the rest of the preview does: the
// toolkit passes none of them on.
struct EngineCalls {
  void* (*defaultContext)() = runtimeSymbol<void* (*)()>("webkit_web_context_get_default");
  void (*registerScheme)(void*, const char*, RequestCallback, void*, void (*)(void*)) =
      runtimeSymbol<void (*)(void*, const char*, RequestCallback, void*, void (*)(void*))>(
          "webkit_web_context_register_uri_scheme");
  const char* (*uriOf)(void*) = runtimeSymbol<const char* (*)(void*)>("webkit_uri_scheme_request_get_uri");
  void* (*viewOf)(void*) = runtimeSymbol<void* (*)(void*)>("webkit_uri_scheme_request_get_web_view");
  void (*finish)(void*, void*, int64_t, const char*) =
      runtimeSymbol<void (*)(void*, void*, int64_t, const char*)>("webkit_uri_scheme_request_finish");
  void (*finishError)(void*, void*) = runtimeSymbol<void (*)(void*, void*)>("webkit_uri_scheme_request_finish_error");
  uint32_t (*networkError)() = runtimeSymbol<uint32_t (*)()>("webkit_network_error_quark");
  void* (*newBytes)(const void*, size_t) = runtimeSymbol<void* (*)(const void*, size_t)>("g_bytes_new");
  void (*releaseBytes)(void*) = runtimeSymbol<void (*)(void*)>("g_bytes_unref");
  void* (*streamOf)(void*) = runtimeSymbol<void* (*)(void*)>("g_memory_input_stream_new_from_bytes");
  void (*releaseObject)(void*) = runtimeSymbol<void (*)(void*)>("g_object_unref");
  void* (*newError)(uint32_t, int, const char*) =
      runtimeSymbol<void* (*)(uint32_t, int, const char*)>("g_error_new_literal");
  void (*releaseError)(void*) = runtimeSymbol<void (*)(void*)>("g_error_free");

  bool complete() const {
    return defaultContext && registerScheme && uriOf && viewOf && finish && finishError && networkError &&
           newBytes && releaseBytes && streamOf && releaseObject && newError && releaseError;
  }
};

const EngineCalls& engine() {
  static const EngineCalls calls;
  return calls;
}

// The serving handler of each web view; the engine calls on the main thread only.
std::map<void*, PreviewSchemeHandler*>& handlers() {
  static std::map<void*, PreviewSchemeHandler*> byView;
  return byView;
}

void answer(void* request, void*) {
  const EngineCalls& calls = engine();
  const char* uri = calls.uriOf(request);
  const auto found = handlers().find(calls.viewOf(request));
  std::string content, type;
  if (uri && found != handlers().end() && found->second->serve(uri, content, type)) {
    void* bytes = calls.newBytes(content.data(), content.size());
    void* stream = calls.streamOf(bytes);
    calls.finish(request, stream, static_cast<int64_t>(content.size()), type.c_str());
    calls.releaseObject(stream);
    calls.releaseBytes(bytes);
    return;
  }
  void* error = calls.newError(calls.networkError(), kFileDoesNotExist, "not found");
  calls.finishError(request, error);
  calls.releaseError(error);
}

}  // namespace

bool PreviewScheme::registerOnce() {
  static const bool registered = [] {
    const EngineCalls& calls = engine();
    if (!calls.complete()) return false;
    void* context = calls.defaultContext();
    if (!context) return false;
    calls.registerScheme(context, PreviewSchemeHandler::kScheme, &answer, nullptr, nullptr);
    return true;
  }();
  return registered;
}

void PreviewScheme::serve(void* nativeView, PreviewSchemeHandler& handler) {
  if (nativeView) handlers()[nativeView] = &handler;
}

void PreviewScheme::endServing(void* nativeView, const PreviewSchemeHandler& handler) {
  // Only its own: a view made later may have been given the address of one gone before.
  const auto found = handlers().find(nativeView);
  if (found != handlers().end() && found->second == &handler) handlers().erase(found);
}

}  // namespace quillora
