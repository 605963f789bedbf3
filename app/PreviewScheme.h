#pragma once

namespace quillora {

class PreviewSchemeHandler;

// The preview's URL scheme, registered with the web engine once for the whole process. The
// engine keeps the first registration and hands it every request of the scheme, also one
// that comes after its web view was destroyed (a page torn down while a box runs its
// event loop at exit): the data it calls back with must outlive every view. Each request is
// served by the handler of the web view that asked, or refused as not found.
class PreviewScheme {
 public:
  // False when the web engine's functions cannot be found.
  static bool registerOnce();
  // The handler serves the native web view's requests until it ends serving them.
  static void serve(void* nativeView, PreviewSchemeHandler& handler);
  static void endServing(void* nativeView, const PreviewSchemeHandler& handler);
};

}  // namespace quillora
