/*
 * Reaches Pango and GTK through functions looked up by name at run time, and turns their font
 * descriptions into FaceDescription values and back. One walk over the font map's families and
 * faces serves the three listing queries, which differ in the visitor they pass it. Two further
 * functions hook into an open font dialog: one listens for its confirmation, the other filters its
 * rows. The paths into Pango check first that the function table is loaded, so the small helpers
 * that are handed a face or a description don't check again.
 */
#include "foundation/ui/PangoFaces.h"

#include <strings.h>
#include <wx/window.h>

#include <cmath>
#include <map>
#include <utility>

#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace {

// Pango's sizes are in 1024ths of a point.
constexpr double kPangoScale = 1024;
constexpr int kFamilyField = 1;  // PANGO_FONT_MASK_FAMILY

// Pango's objects pass through as untyped pointers, so none of its headers is needed. The compiler
// can't check these signatures against the library: each must match Pango's C declaration, here
// and in the lookup below.
struct Pango {
  void* (*defaultFontMap)();
  void (*listFamilies)(void* map, void*** families, int* count);
  const char* (*familyName)(void* family);
  void (*listFaces)(void* family, void*** faces, int* count);
  const char* (*faceName)(void* face);
  void* (*describe)(void* face);
  void* (*newDescription)();
  void* (*fromString)(const char* text);
  char* (*toString)(void* description);
  void (*freeDescription)(void* description);
  const char* (*getFamily)(void* description);
  int (*getWeight)(void* description);
  int (*getStyle)(void* description);
  int (*getStretch)(void* description);
  int (*getSize)(void* description);
  int (*setFields)(void* description);
  void (*setFamily)(void* description, const char* family);
  void (*setWeight)(void* description, int weight);
  void (*setStyle)(void* description, int style);
  void (*setStretch)(void* description, int stretch);
  void (*setSize)(void* description, int size);
  void (*freeMemory)(void* memory);
  bool loaded = false;
};

// The lookup runs once, at the first call, and its outcome stands for the rest of the run, a
// failed one too.
const Pango& pango() {
  static const Pango functions = [] {
    Pango p{};
    p.defaultFontMap = runtimeSymbol<void* (*)()>("pango_cairo_font_map_get_default");
    p.listFamilies = runtimeSymbol<void (*)(void*, void***, int*)>("pango_font_map_list_families");
    p.familyName = runtimeSymbol<const char* (*)(void*)>("pango_font_family_get_name");
    p.listFaces = runtimeSymbol<void (*)(void*, void***, int*)>("pango_font_family_list_faces");
    p.faceName = runtimeSymbol<const char* (*)(void*)>("pango_font_face_get_face_name");
    p.describe = runtimeSymbol<void* (*)(void*)>("pango_font_face_describe");
    p.newDescription = runtimeSymbol<void* (*)()>("pango_font_description_new");
    p.fromString = runtimeSymbol<void* (*)(const char*)>("pango_font_description_from_string");
    p.toString = runtimeSymbol<char* (*)(void*)>("pango_font_description_to_string");
    p.freeDescription = runtimeSymbol<void (*)(void*)>("pango_font_description_free");
    p.getFamily = runtimeSymbol<const char* (*)(void*)>("pango_font_description_get_family");
    p.getWeight = runtimeSymbol<int (*)(void*)>("pango_font_description_get_weight");
    p.getStyle = runtimeSymbol<int (*)(void*)>("pango_font_description_get_style");
    p.getStretch = runtimeSymbol<int (*)(void*)>("pango_font_description_get_stretch");
    p.getSize = runtimeSymbol<int (*)(void*)>("pango_font_description_get_size");
    p.setFields = runtimeSymbol<int (*)(void*)>("pango_font_description_get_set_fields");
    p.setFamily = runtimeSymbol<void (*)(void*, const char*)>("pango_font_description_set_family");
    p.setWeight = runtimeSymbol<void (*)(void*, int)>("pango_font_description_set_weight");
    p.setStyle = runtimeSymbol<void (*)(void*, int)>("pango_font_description_set_style");
    p.setStretch = runtimeSymbol<void (*)(void*, int)>("pango_font_description_set_stretch");
    p.setSize = runtimeSymbol<void (*)(void*, int)>("pango_font_description_set_size");
    p.freeMemory = runtimeSymbol<void (*)(void*)>("g_free");
    // One missing function turns the whole table off, so callers test loaded alone and not single
    // pointers.
    p.loaded = p.defaultFontMap && p.listFamilies && p.familyName && p.listFaces && p.faceName &&
               p.describe && p.newDescription && p.fromString && p.toString && p.freeDescription &&
               p.getFamily && p.getWeight && p.getStyle && p.getStretch && p.getSize && p.setFields &&
               p.setFamily && p.setWeight && p.setStyle && p.setStretch && p.setSize && p.freeMemory;
    return p;
  }();
  return functions;
}

// Copies the fields out and frees nothing: the description stays the caller's to free, and the
// result outlives it.
std::optional<FaceDescription> fromPango(void* description) {
  const Pango& p = pango();
  // The mask tells whether a family was ever set; a description without one counts as no face.
  if (!description || !(p.setFields(description) & kFamilyField) || !p.getFamily(description))
    return std::nullopt;
  FaceDescription face;
  face.family = p.getFamily(description);
  face.weight = p.getWeight(description);
  face.style = p.getStyle(description);
  face.stretch = p.getStretch(description);
  // 12 points come as 12288, and 12288 / 1024 gives 12 again.
  face.points = p.getSize(description) / kPangoScale;
  return face;
}

bool sameFamily(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Calls visit(family name, face) for every face of the families of that name (every
// family when the name is empty) until it answers true.
bool findListedFace(const std::string& familyName, const std::function<bool(const char*, void*)>& visit) {
  const Pango& p = pango();
  if (!p.loaded) return false;
  void* map = p.defaultFontMap();
  if (!map) return false;
  void** families = nullptr;
  int familyCount = 0;
  // Pango allocates the array but keeps the families themselves, so only the array is freed below;
  // the same holds for each family's faces.
  p.listFamilies(map, &families, &familyCount);
  bool found = false;
  // A visitor's true ends both loops without a return, so that both arrays are still freed.
  for (int i = 0; i < familyCount && !found; ++i) {
    const char* name = p.familyName(families[i]);
    if (!name || (!familyName.empty() && !sameFamily(name, familyName))) continue;
    void** faces = nullptr;
    int faceCount = 0;
    p.listFaces(families[i], &faces, &faceCount);
    for (int j = 0; j < faceCount && !found; ++j) found = visit(name, faces[j]);
    p.freeMemory(faces);
  }
  p.freeMemory(families);
  return found;
}

std::optional<FaceDescription> describeFace(void* face) {
  const Pango& p = pango();
  void* description = p.describe(face);
  auto described = fromPango(description);
  if (description) p.freeDescription(description);
  // Zero means no size to faceDescriptionText, which then leaves it out.
  if (described) described->points = 0;
  return described;
}

std::string faceStyleName(void* face) {
  const char* name = pango().faceName(face);
  return name ? name : "";
}

// GTK_RESPONSE_OK, the answer of the dialog's Select button.
constexpr int kResponseOk = -5;

// The window's widget when it is the desktop's font dialog and Pango is there.
void* fontChooserWidget(wxWindow* dialog) {
  // The type test keeps the font chooser calls off every other kind of window. It needs a real
  // widget, so a null handle is sorted out before it.
  static const auto chooserType = runtimeSymbol<unsigned long (*)()>("gtk_font_chooser_get_type");
  static const auto isA = runtimeSymbol<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  void* widget = dialog ? dialog->GetHandle() : nullptr;
  if (!widget || !chooserType || !isA || !pango().loaded || !isA(widget, chooserType())) return nullptr;
  return widget;
}

}  // namespace

bool FaceDescription::sameFace(const FaceDescription& other) const {
  return sameFamily(family, other.family) && weight == other.weight && style == other.style &&
         stretch == other.stretch;
}

std::optional<FaceDescription> parseFaceDescription(const std::string& text) {
  const Pango& p = pango();
  if (!p.loaded) return std::nullopt;
  void* description = p.fromString(text.c_str());
  auto parsed = fromPango(description);
  if (description) p.freeDescription(description);
  return parsed;
}

std::string faceDescriptionText(const FaceDescription& face) {
  const Pango& p = pango();
  if (!p.loaded) return {};
  void* description = p.newDescription();
  if (!description) return {};
  // Through Pango, which sets a family apart from its style words where they could be
  // taken for each other ("Nimbus Roman, Bold").
  p.setFamily(description, face.family.c_str());
  p.setWeight(description, face.weight);
  p.setStyle(description, face.style);
  p.setStretch(description, face.stretch);
  // 10.5 points become 10752 units. At zero the field stays unset and the text carries no size.
  if (face.points > 0) p.setSize(description, static_cast<int>(std::lround(face.points * kPangoScale)));
  // The text is a fresh allocation, apart from the description: it is copied into the result, then
  // both are freed.
  char* text = p.toString(description);
  std::string result = text ? text : "";
  p.freeMemory(text);
  p.freeDescription(description);
  return result;
}

std::optional<FaceDescription> describeListedFace(const std::string& family, const std::string& style) {
  std::optional<FaceDescription> found;
  // The walk takes an empty name for every family, so it must not get one here.
  if (family.empty()) return found;
  // The family matches without regard to case, the style name only exactly: where "DejaVu Sans"
  // lists "Bold", "dejavu sans" with "Bold" finds it and with "bold" doesn't. A match that can't
  // be described lets the search go on.
  findListedFace(family, [&](const char*, void* face) {
    if (faceStyleName(face) != style) return false;
    found = describeFace(face);
    return found.has_value();
  });
  return found;
}

std::optional<std::string> listedStyleOf(const FaceDescription& description) {
  std::optional<std::string> found;
  // Without this an empty family would walk through every face of the system for nothing.
  if (description.family.empty()) return found;
  // The dialog's own test: the first face of the family whose description, the size
  // aside, is the font's.
  findListedFace(description.family, [&](const char*, void* face) {
    // Weight, style and stretch must be equal; there is no nearest match, so a font of weight 600
    // doesn't select a face of weight 700.
    const auto described = describeFace(face);
    if (!described || !described->sameFace(description)) return false;
    found = faceStyleName(face);
    return true;
  });
  return found;
}

void forEachListedFace(const std::function<void(const FaceDescription&, const std::string& style)>& visit) {
  // The constant false keeps the walk going to the last face; one that can't be described is
  // passed over.
  findListedFace({}, [&](const char*, void* face) {
    if (const auto described = describeFace(face)) visit(*described, faceStyleName(face));
    return false;
  });
}

// Only connects to the dialog's response signal and returns; the text is written later, as the
// dialog is answered, so it must be read after that.
bool keepFontDialogAnswer(wxWindow* dialog, std::string& description) {
  using Response = void (*)(void* dialog, int response, void* data);
  static const auto connect =
      runtimeSymbol<unsigned long (*)(void*, const char*, Response, void*, void*, int)>(
          "g_signal_connect_data");
  static const auto chosenFont = runtimeSymbol<char* (*)(void*)>("gtk_font_chooser_get_font");
  void* widget = fontChooserWidget(dialog);
  if (!widget || !connect || !chosenFont) return false;
  // GLib takes a plain function, so nothing may be captured: chosenFont is static, and the text's
  // address comes in as data. An answer other than Select leaves the text as it was.
  const Response heard = [](void* chooser, int response, void* data) {
    if (response != kResponseOk) return;
    char* text = chosenFont(chooser);
    *static_cast<std::string*>(data) = text ? text : "";
    pango().freeMemory(text);
  };
  // A connected handler has a nonzero id; zero means that nothing will be heard.
  return connect(widget, "response", heard, &description, nullptr, 0) != 0;
}

bool listOnlyFaces(wxWindow* dialog,
                   std::function<bool(const FaceDescription& face, const std::string& style)> keep) {
  using Filter = int (*)(void* family, void* face, void* data);
  using Release = void (*)(void* data);
  static const auto setFilter =
      runtimeSymbol<void (*)(void*, Filter, void*, Release)>("gtk_font_chooser_set_filter_func");
  void* widget = fontChooserWidget(dialog);
  // Nothing is allocated before this test, so a false leaves no filter behind to release.
  if (!widget || !setFilter) return false;

  // The dialog asks again for each row whenever it filters its list (each letter typed in
  // its search field): each face is weighed once.
  struct Held {
    std::function<bool(const FaceDescription&, const std::string&)> keep;
    std::map<std::pair<std::string, std::string>, bool> answers;
  };
  const Filter filter = [](void*, void* face, void* data) -> int {
    auto& held = *static_cast<Held*>(data);
    const auto described = describeFace(face);
    // A face that can't be described is hidden without asking keep().
    if (!described) return 0;
    const std::string style = faceStyleName(face);
    // Faces that share both family and style name share one answer, the one given for the first of
    // them.
    const auto key = std::make_pair(described->family, style);
    auto it = held.answers.find(key);
    if (it == held.answers.end()) it = held.answers.emplace(key, held.keep(*described, style)).first;
    return it->second ? 1 : 0;
  };
  // GTK calls this as it lets the filter go; keep and the stored answers go with it.
  const Release release = [](void* data) { delete static_cast<Held*>(data); };
  // The dialog holds the filter until it is destroyed.
  setFilter(widget, filter, new Held{std::move(keep), {}}, release);
  return true;
}

}  // namespace quillora
