#include "foundation/ui/GtkSupport.h"

#include <dlfcn.h>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <map>
#include <string_view>

#include "foundation/ui/XlibCalls.h"

namespace quillora {

namespace {

using NewProvider = void* (*)();
using LoadData = int (*)(void* provider, const char* data, long length, void** error);
using DefaultScreen = void* (*)();
using AddForScreen = void (*)(void* screen, void* provider, unsigned priority);
using StyleContextOf = void* (*)(void* widget);
using AddClass = void (*)(void* context, const char* name);
using ImageFromPixbuf = void* (*)(void* pixbuf);
using SetImage = void (*)(void* button, void* image);
using SetAlwaysShowImage = void (*)(void* button, int always);
using SetPreviewText = void (*)(void* chooser, const char* text);
struct Requisition {
  int width;
  int height;
};
struct Allocation {
  int x;
  int y;
  int width;
  int height;
};
using SetAllocation = void (*)(void* widget, const Allocation* allocation);
using IsRealized = int (*)(void* widget);
using PreferredSize = void (*)(void* widget, Requisition* minimum, Requisition* natural);
using HeightForWidth = void (*)(void* widget, int width, int* minimum, int* natural);
using WindowOf = void* (*)(void* widget);
using IsMapped = int (*)(void* widget);
using FrameExtents = void (*)(void* window, Allocation* rect);
using ChooserFileName = char* (*)(void* chooser);
using FreeMemory = void (*)(void* memory);
using ConfirmHandler = int (*)(void* chooser, void* data);
using ReleaseData = void (*)(void* data, void* closure);
using ConnectData = unsigned long (*)(void* instance, const char* signal, ConfirmHandler handler, void* data,
                                      ReleaseData release, int flags);

// GdkWindowState's flags of a window the server has not mapped, and of a minimised one.
constexpr int kWithdrawn = 1;
constexpr int kIconified = 2;

// GtkFileChooserConfirmation's answers.
constexpr int kAcceptFileName = 1;
constexpr int kSelectAgain = 2;

template <typename F>
F symbol(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

constexpr const char* kStyleClass = "quillora-dialog";

// Application priority (GTK_STYLE_PROVIDER_PRIORITY_APPLICATION).
constexpr unsigned kApplicationPriority = 600;

constexpr const char* kCompactCss =
    ".quillora-dialog entry { min-height: 0; padding: 0 3px; }\n"
    ".quillora-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }\n"
    ".quillora-dialog combobox button, .quillora-dialog combobox entry "
    "{ min-height: 0; padding-top: 0; padding-bottom: 0; }\n"
    ".quillora-dialog checkbutton, .quillora-dialog radiobutton { min-height: 0; padding: 0; }\n"
    ".quillora-dialog check, .quillora-dialog radio { min-height: 12px; min-width: 12px; }\n"
    // A drop-down list opens below its box, as the system's do; GTK's own menu puts the
    // chosen row over the box and runs off the top of the screen for a window at the top.
    ".quillora-dialog combobox { -GtkComboBox-appears-as-list: 1; }\n";

bool installCompactStyle() {
  static const bool installed = [] {
    auto newProvider = symbol<NewProvider>("gtk_css_provider_new");
    auto loadData = symbol<LoadData>("gtk_css_provider_load_from_data");
    auto defaultScreen = symbol<DefaultScreen>("gdk_screen_get_default");
    auto addForScreen = symbol<AddForScreen>("gtk_style_context_add_provider_for_screen");
    if (!newProvider || !loadData || !defaultScreen || !addForScreen) return false;
    void* screen = defaultScreen();
    if (!screen) return false;
    // Kept for the life of the program: the screen holds it.
    void* provider = newProvider();
    if (!provider || !loadData(provider, kCompactCss, -1, nullptr)) return false;
    addForScreen(screen, provider, kApplicationPriority);
    return true;
  }();
  return installed;
}

}  // namespace

bool useCompactControls(wxWindow* topLevel) {
  if (!topLevel || !topLevel->GetHandle() || !installCompactStyle()) return false;
  auto contextOf = symbol<StyleContextOf>("gtk_widget_get_style_context");
  auto addClass = symbol<AddClass>("gtk_style_context_add_class");
  if (!contextOf || !addClass) return false;
  void* context = contextOf(topLevel->GetHandle());
  if (!context) return false;
  addClass(context, kStyleClass);
  return true;
}

bool setFontDialogSample(wxWindow* dialog, const std::string& text) {
  auto setPreviewText = symbol<SetPreviewText>("gtk_font_chooser_set_preview_text");
  if (!dialog || !dialog->GetHandle() || !setPreviewText) return false;
  setPreviewText(dialog->GetHandle(), text.c_str());
  return true;
}

bool setButtonImage(wxWindow* button, const wxBitmap& bitmap) {
  if (!button || !button->GetHandle()) return false;
  auto imageFromPixbuf = symbol<ImageFromPixbuf>("gtk_image_new_from_pixbuf");
  auto setImage = symbol<SetImage>("gtk_button_set_image");
  auto alwaysShow = symbol<SetAlwaysShowImage>("gtk_button_set_always_show_image");
  if (!imageFromPixbuf || !setImage || !alwaysShow) return false;
  void* image = nullptr;
  if (bitmap.IsOk()) {
    image = imageFromPixbuf(bitmap.GetPixbuf());
    if (!image) return false;
  }
  setImage(button->GetHandle(), image);
  alwaysShow(button->GetHandle(), image ? 1 : 0);
  return true;
}

bool widgetPreferredSize(wxWindow* window, wxSize& minimum, wxSize& natural) {
  if (!window || !window->GetHandle()) return false;
  auto preferred = symbol<PreferredSize>("gtk_widget_get_preferred_size");
  if (!preferred) return false;
  Requisition least{0, 0}, wanted{0, 0};
  preferred(window->GetHandle(), &least, &wanted);
  minimum = wxSize(least.width, least.height);
  natural = wxSize(wanted.width, wanted.height);
  return true;
}

bool widgetHeightForWidth(wxWindow* window, int width, int& height) {
  if (!window || !window->GetHandle()) return false;
  auto heightFor = symbol<HeightForWidth>("gtk_widget_get_preferred_height_for_width");
  if (!heightFor) return false;
  int least = 0, wanted = 0;
  heightFor(window->GetHandle(), width, &least, &wanted);
  height = wanted;
  return true;
}

bool sizeBeforeFirstShow(wxWindow* topLevel) {
  static const auto isRealized = symbol<IsRealized>("gtk_widget_get_realized");
  static const auto setAllocation = symbol<SetAllocation>("gtk_widget_set_allocation");
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget || !isRealized || !setAllocation || isRealized(widget)) return false;
  const wxSize size = topLevel->GetSize();
  const Allocation allocation{0, 0, size.x, size.y};
  setAllocation(widget, &allocation);
  return true;
}

bool frameRectOnScreen(const wxWindow* topLevel, wxRect& frame, wxRect* inside) {
  static const auto isMapped = symbol<IsMapped>("gtk_widget_get_mapped");
  static const auto windowOf = symbol<WindowOf>("gtk_widget_get_window");
  static const auto frameExtents = symbol<FrameExtents>("gdk_window_get_frame_extents");
  static const auto stateOf = symbol<int (*)(void*)>("gdk_window_get_state");
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget || !isMapped || !windowOf || !frameExtents || !stateOf || !isMapped(widget)) return false;
  void* window = windowOf(widget);
  // GTK counts a window as mapped once it asked for it; the server's word that it is on
  // the screen comes later, after the window manager has put its frame around it. Until
  // then its place is that of its inside.
  // A minimised window keeps its place while it is off the screen.
  if (!window || (stateOf(window) & (kWithdrawn | kIconified))) return false;
  // GDK asks the server for the window's place and the frame's extents the window manager
  // set on it (or, without them, for the frame window around it).
  Allocation extents{0, 0, 0, 0};
  frameExtents(window, &extents);
  frame = wxRect(extents.x, extents.y, extents.width, extents.height);
  if (inside) {
    // The size too as the server has it, as the frame's: the toolkit's own is the size it
    // last heard of, and a window resized a moment ago has a frame the new size around an
    // inside of the old.
    static const auto originOf = symbol<void (*)(void*, int*, int*)>("gdk_window_get_origin");
    static const auto geometryOf = symbol<void (*)(void*, int*, int*, int*, int*)>("gdk_window_get_geometry");
    if (!originOf || !geometryOf) return false;
    int x = 0, y = 0, width = 0, height = 0;
    geometryOf(window, nullptr, nullptr, &width, &height);
    originOf(window, &x, &y);
    *inside = wxRect(x, y, width, height);
  }
  return true;
}

void moveFrameTo(wxWindow* topLevel, wxPoint place) {
  static const auto move = symbol<void (*)(void*, int, int)>("gtk_window_move");
  if (!topLevel) return;
  void* widget = topLevel->GetHandle();
  // The toolkit is asked itself only where wxWidgets would skip the move: through
  // wxWidgets, it keeps the place it holds for the window.
  if (move && widget && topLevel->IsTopLevel() && topLevel->IsShown() && topLevel->GetPosition() == place) {
    move(widget, place.x, place.y);
  } else {
    topLevel->Move(place);
  }
}

void setClientSizeNow(wxWindow* topLevel, const wxSize& inside) {
  static const auto resize = symbol<void (*)(void*, int, int)>("gtk_window_resize");
  static const auto checkResize = symbol<void (*)(void*)>("gtk_container_check_resize");
  if (!topLevel) return;
  // wxWidgets keeps the size, and asks the toolkit for it when it believes the window has
  // another: its belief counts the frame's borders as it last heard of them.
  topLevel->SetClientSize(inside);
  void* widget = topLevel->GetHandle();
#ifdef __WXGTK__
  // A window that is not resizable is as large as its inside asks: wxWidgets asks for the
  // client size it last heard of, which it forgets when the window manager's frame changes
  // (fluxbox frames a tool window anew as it maps it). GTK then took a width of nothing,
  // the window manager made the window a pixel wide and kept it so.
  static const auto resizable = symbol<int (*)(void*)>("gtk_window_get_resizable");
  static const auto askSize = symbol<void (*)(void*, int, int)>("gtk_widget_set_size_request");
  if (resizable && askSize && widget && topLevel->m_wxwindow && topLevel->IsTopLevel() && !resizable(widget))
    askSize(topLevel->m_wxwindow, inside.x, inside.y);
#endif
  wxRect frame;
  if (!resize || !checkResize || !widget || !topLevel->IsTopLevel() || !frameRectOnScreen(topLevel, frame))
    return;
  // On the screen, the toolkit is asked itself, and its layout sends the window manager the
  // new size hints at once (a window that is not resizable has the size as its least and
  // greatest) and then the size.
  resize(widget, inside.x, inside.y);
  checkResize(widget);
}

void setLargestInside(wxWindow* topLevel, const wxSize& inside) {
  // GDK's geometry hints: least, greatest and base sizes, steps, aspects and gravity.
  struct Geometry {
    int minWidth, minHeight, maxWidth, maxHeight, baseWidth, baseHeight, widthStep, heightStep;
    double minAspect, maxAspect;
    int gravity;
  };
  constexpr int kMaxSize = 1 << 2;  // GDK_HINT_MAX_SIZE
  static const auto setHints =
      symbol<void (*)(void*, void*, const Geometry*, int)>("gtk_window_set_geometry_hints");
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!setHints || !widget || !topLevel->IsTopLevel()) return;
  Geometry geometry{};
  geometry.maxWidth = inside.x;
  geometry.maxHeight = inside.y;
  setHints(widget, nullptr, &geometry, kMaxSize);
}

bool inWindowManagersFrame(const wxWindow* topLevel) {
  static const auto windowOf = symbol<WindowOf>("gtk_widget_get_window");
  const XlibCalls* x = xlib();
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  void* window = widget && windowOf ? windowOf(widget) : nullptr;
  if (!window || !x) return true;
  const unsigned long own = x->xidOf(window);
  return frameHolding(own) != own;
}

bool frameExtentsTold(const wxWindow* topLevel) {
  static const auto windowOf = symbol<WindowOf>("gtk_widget_get_window");
  const XlibCalls* x = xlib();
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  void* window = widget && windowOf ? windowOf(widget) : nullptr;
  return !window || !x || hasProperty(x->xidOf(window), "_NET_FRAME_EXTENTS");
}

bool frameOnScreen(const wxWindow* topLevel, wxPoint& place) {
  wxRect frame;
  if (!frameRectOnScreen(topLevel, frame)) return false;
  place = frame.GetPosition();
  return true;
}

bool onToolkitEvent(wxWindow* window, const char* signal, std::function<void()> handler) {
  using Handler = int (*)(void* widget, void* event, void* data);
  using Connect = unsigned long (*)(void* instance, const char* signal, Handler handler, void* data,
                                    ReleaseData release, int flags);
  static const auto connect = symbol<Connect>("g_signal_connect_data");
  void* widget = window ? window->GetHandle() : nullptr;
  if (!connect || !widget || !handler) return false;
  // The widget holds the handler until it is destroyed.
  auto* held = new std::function<void()>(std::move(handler));
  const Handler heard = [](void*, void*, void* data) {
    (*static_cast<std::function<void()>*>(data))();
    return 0;  // not handled: the toolkit's own handlers still see the event
  };
  const ReleaseData release = [](void* data, void*) { delete static_cast<std::function<void()>*>(data); };
  return connect(widget, signal, heard, held, release, 0) != 0;
}

void enableKeepingFocus(wxWindow* topLevel, bool enable) {
  if (!topLevel) return;
  // Each disabled window's focused widget, referenced until the window is enabled again:
  // a widget destroyed meanwhile is in no window then.
  static std::map<const wxWindow*, void*> kept;
  static const auto focusOf = symbol<void* (*)(void*)>("gtk_window_get_focus");
  static const auto setFocus = symbol<void (*)(void*, void*)>("gtk_window_set_focus");
  static const auto toplevelOf = symbol<void* (*)(void*)>("gtk_widget_get_toplevel");
  static const auto ref = symbol<void* (*)(void*)>("g_object_ref");
  static const auto unref = symbol<void (*)(void*)>("g_object_unref");
  void* window = topLevel->GetHandle();
  const bool gtk = focusOf && setFocus && toplevelOf && ref && unref && window;
  if (!enable && gtk && topLevel->IsEnabled() && !kept.count(topLevel)) {
    if (void* focus = focusOf(window)) kept[topLevel] = ref(focus);
  }
  topLevel->Enable(enable);
  if (!enable || !gtk) return;
  const auto found = kept.find(topLevel);
  if (found == kept.end()) return;
  void* focus = found->second;
  kept.erase(found);
  if (!focusOf(window) && toplevelOf(focus) == window) setFocus(window, focus);
  unref(focus);
}

bool hasFocusedWidget(const wxWindow* topLevel) {
  static const auto focusOf = symbol<void* (*)(void*)>("gtk_window_get_focus");
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  return !focusOf || !widget || focusOf(widget) != nullptr;
}

bool focusClientArea(wxWindow* topLevel) {
#ifdef __WXGTK__
  static const auto setCanFocus = symbol<void (*)(void*, int)>("gtk_widget_set_can_focus");
  static const auto grabFocus = symbol<void (*)(void*)>("gtk_widget_grab_focus");
  void* client = topLevel ? topLevel->m_wxwindow : nullptr;
  if (!setCanFocus || !grabFocus || !client) return false;
  setCanFocus(client, 1);
  grabFocus(client);
  return true;
#else
  (void)topLevel;
  return false;
#endif
}

bool onX11Display() {
  static const auto display = symbol<void* (*)()>("gdk_display_get_default");
  static const auto x11Type = symbol<unsigned long (*)()>("gdk_x11_display_get_type");
  static const auto isA = symbol<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  void* shown = display ? display() : nullptr;
  return shown && x11Type && isA && isA(shown, x11Type()) != 0;
}

namespace {

// The window managers that minimise the window a transient belongs to, and all that belongs
// to that, when the transient is minimised.
bool minimisesOwnersWithOwnedWindows() {
  static const auto defaultScreen = symbol<void* (*)()>("gdk_screen_get_default");
  static const auto managerName = symbol<const char* (*)(void*)>("gdk_x11_screen_get_window_manager_name");
  void* screen = defaultScreen ? defaultScreen() : nullptr;
  const char* name = screen && managerName ? managerName(screen) : nullptr;
  return name && std::string_view(name) == "Openbox";
}

}  // namespace

namespace {

using EmissionHook = int (*)(void* hint, unsigned count, const void* values, void* data);

const auto objectOfValue = symbol<void* (*)(const void*)>("g_value_get_object");
const auto isInstanceOf = symbol<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
const auto windowType = symbol<unsigned long (*)()>("gtk_window_get_type");
const auto windowKind = symbol<int (*)(void*)>("gtk_window_get_window_type");
const auto toplevelOfWidget = symbol<void* (*)(void*)>("gtk_widget_get_toplevel");

// The GtkWindow if the widget is one the window manager frames (GTK's top-level kind: no
// menu, pop-up or tip); null otherwise.
void* framedWindow(void* widget) {
  constexpr int kToplevel = 0;  // GTK_WINDOW_TOPLEVEL
  return widget && isInstanceOf(widget, windowType()) && windowKind(widget) == kToplevel ? widget : nullptr;
}

bool addFramedWindowHook(const char* signal, void (*heard)(void* window), EmissionHook hook) {
  using AddEmissionHook =
      unsigned long (*)(unsigned signal, unsigned detail, EmissionHook hook, void* data, ReleaseData release);
  static const auto lookUp = symbol<unsigned (*)(const char*, unsigned long)>("g_signal_lookup");
  static const auto addHook = symbol<AddEmissionHook>("g_signal_add_emission_hook");
  static const auto widgetType = symbol<unsigned long (*)()>("gtk_widget_get_type");
  if (!lookUp || !addHook || !objectOfValue || !isInstanceOf || !widgetType || !windowType || !windowKind ||
      !toplevelOfWidget || !heard)
    return false;
  return addHook(lookUp(signal, widgetType()), 0, hook, reinterpret_cast<void*>(heard), nullptr) != 0;
}

}  // namespace

bool onEveryFramedWindow(const char* signal, void (*heard)(void* window)) {
  return addFramedWindowHook(signal, heard, [](void*, unsigned count, const void* values, void* data) {
    if (void* window = framedWindow(count > 0 ? objectOfValue(values) : nullptr))
      reinterpret_cast<void (*)(void*)>(data)(window);
    return 1;  // heard for every signal to come
  });
}

bool onEveryFramedWindowsWidget(const char* signal, void (*heard)(void* window)) {
  return addFramedWindowHook(signal, heard, [](void*, unsigned count, const void* values, void* data) {
    void* widget = count > 0 ? objectOfValue(values) : nullptr;
    if (void* window = framedWindow(widget ? toplevelOfWidget(widget) : nullptr))
      reinterpret_cast<void (*)(void*)>(data)(window);
    return 1;
  });
}

void keepOwnedWindowsInTheGroup() {
  static const auto transientFor = symbol<void* (*)(void*)>("gtk_window_get_transient_for");
  static const auto windowOf = symbol<WindowOf>("gtk_widget_get_window");
  static const auto xidOf = symbol<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  static const auto xDisplay = symbol<void* (*)()>("gdk_x11_get_default_xdisplay");
  static const auto rootWindow = symbol<unsigned long (*)()>("gdk_x11_get_default_root_xwindow");
  static const auto setTransientFor =
      symbol<int (*)(void*, unsigned long, unsigned long)>("XSetTransientForHint");
  static const bool installed = [] {
    if (!transientFor || !windowOf || !xidOf || !xDisplay || !rootWindow || !setTransientFor ||
        !onX11Display() || !minimisesOwnersWithOwnedWindows())
      return false;
    // Heard after the toolkit's own realize has named the owner on the X window.
    return onEveryFramedWindow("realize", [](void* realized) {
      if (!transientFor(realized)) return;
      if (void* window = windowOf(realized)) setTransientFor(xDisplay(), xidOf(window), rootWindow());
    });
  }();
  (void)installed;
}

bool askBeforeReplacing(wxWindow* chooser, std::function<bool(const std::string& path)> replace) {
  static const auto connect = symbol<ConnectData>("g_signal_connect_data");
  static const auto fileName = symbol<ChooserFileName>("gtk_file_chooser_get_filename");
  static const auto freeMemory = symbol<FreeMemory>("g_free");
  static const auto chooserType = symbol<unsigned long (*)()>("gtk_file_chooser_get_type");
  static const auto isA = symbol<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  void* widget = chooser ? chooser->GetHandle() : nullptr;
  if (!widget || !connect || !fileName || !freeMemory || !chooserType || !isA || !isA(widget, chooserType()))
    return false;
  using Replace = std::function<bool(const std::string&)>;
  const ConfirmHandler confirm = [](void* fileChooser, void* data) {
    char* name = fileName(fileChooser);
    const std::string path = name ? name : "";
    freeMemory(name);
    return (*static_cast<Replace*>(data))(path) ? kAcceptFileName : kSelectAgain;
  };
  const ReleaseData release = [](void* data, void*) { delete static_cast<Replace*>(data); };
  // The chooser holds the question until it is destroyed.
  auto* held = new Replace(std::move(replace));
  if (connect(widget, "confirm-overwrite", confirm, held, release, 0) != 0) return true;
  delete held;
  return false;
}

}  // namespace quillora
