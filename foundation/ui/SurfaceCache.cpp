/*
 * Keeps one drawing context per window, made on first use, and tracks which window's context is
 * current. An entry leaves the list when its window is destroyed, when a later lookup finds the
 * window gone, or when everything is released. On each of these paths the current surface is
 * cleared first if it is that entry's, so it never points to a freed context. The window classes
 * are a set of names that createClassWindow checks; the look itself is fixed there.
 */
#include "foundation/ui/SurfaceCache.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/util/BitmapContext.h"

namespace quillora {

namespace {

// The context is held by pointer, so a BitmapContext handed out stays at its address while the
// vector grows or closes a gap.
struct WindowSurface {
  wxWeakRef<wxWindow> window;
  std::unique_ptr<BitmapContext> context;
};

std::vector<WindowSurface>& surfaces() {
  static std::vector<WindowSurface> list;
  return list;
}

wxWeakRef<wxWindow>& currentWindow() {
  static wxWeakRef<wxWindow> window;
  return window;
}

// A context whose window has gone: its device context is let go without touching it.
void dropDeadSurfaces() {
  auto& list = surfaces();
  for (auto it = list.begin(); it != list.end();) {
    if (!it->window) {
      if (currentDrawingSurface() == it->context.get()) setCurrentDrawingSurface(nullptr);
      (void)it->context->deviceContext.release();
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

void forgetWindowSurface(wxWindow* window) {
  auto& list = surfaces();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->window.get() == window) {
      if (currentDrawingSurface() == it->context.get()) setCurrentDrawingSurface(nullptr);
      // The window still exists here, so the device context is destroyed normally. Erasing
      // invalidates the iterator, hence the return at once.
      list.erase(it);
      return;
    }
  }
}

std::string& defaultClassName() {
  static std::string name = "BX_DEFAULT_WINDOW_CLASSNAME";
  return name;
}

std::set<std::string>& registeredClasses() {
  static std::set<std::string> names;
  return names;
}

}  // namespace

BitmapContext* SurfaceCache::forWindow(wxWindow* window) {
  if (!window || !wxTheApp) return nullptr;
  dropDeadSurfaces();
  for (WindowSurface& surface : surfaces()) {
    if (surface.window.get() == window) return surface.context.get();
  }
  WindowSurface surface;
  surface.window = window;
  surface.context = std::make_unique<BitmapContext>();
  surface.context->deviceContext = std::make_unique<wxClientDC>(window);
  BitmapContext* context = surface.context.get();
  // The device context must go while its window still exists.
  window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
    event.Skip();
    // Destroy events also travel up from child windows; only the window's own may remove its
    // surface.
    if (event.GetEventObject() == window) forgetWindowSurface(window);
  });
  surfaces().push_back(std::move(surface));
  return context;
}

void SurfaceCache::releaseAll() {
  for (WindowSurface& surface : surfaces()) {
    if (currentDrawingSurface() == surface.context.get()) setCurrentDrawingSurface(nullptr);
    // Without its window, the device context is only forgotten.
    if (!surface.window) (void)surface.context->deviceContext.release();
  }
  surfaces().clear();
  currentWindow() = nullptr;
}

size_t SurfaceCache::count() {
  return surfaces().size();
}

bool selectWindowSurface(wxWindow* window, BitmapContext** previous) {
  BitmapContext* context = SurfaceCache::forWindow(window);
  BitmapContext* before = setCurrentDrawingSurface(context);
  if (previous) *previous = before;
  // Compared before currentWindow is replaced. After setCurrentSurface has forgotten the window,
  // selecting the same one again counts as a change.
  const bool changed = currentWindow().get() != window;
  currentWindow() = window;
  return changed;
}

bool setCurrentSurface(BitmapContext* context, BitmapContext** previous) {
  BitmapContext* before = setCurrentDrawingSurface(context);
  if (previous) *previous = before;
  currentWindow() = nullptr;
  return before != context;
}

bool registerDefaultWindowClass(const AppModule*, const char* className) {
  // The name becomes the default even when it is registered already and the result is false.
  if (className && *className) defaultClassName() = className;
  return registeredClasses().insert(defaultClassName()).second;
}

const char* defaultWindowClassName() {
  // The pointer holds only until another name becomes the default.
  return defaultClassName().c_str();
}

bool isWindowClassRegistered(const char* className) {
  return className && registeredClasses().count(className) != 0;
}

wxWindow* createClassWindow(const char* className, wxWindow* parent, int x, int y, int width, int height) {
  if (!parent || !isWindowClassRegistered(className)) return nullptr;
  // The parent owns the window and deletes it with its other children.
  auto* window =
      new wxWindow(parent, wxID_ANY, wxPoint(x, y), wxSize(width, height), wxFULL_REPAINT_ON_RESIZE);
  window->SetBackgroundColour(*wxBLACK);
  window->SetCursor(wxCursor(wxCURSOR_ARROW));
  return window;
}

}  // namespace quillora
