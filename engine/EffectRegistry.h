#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/TextEffect.h"
#include "foundation/util/PathString.h"

namespace quillora {

class DropDownList;
class XmlNode;

// Why a saved effect file was not loaded where the person must hear of it: files that
// hold no effect at all are passed over without a word.
struct EffectFileRefusal {
  enum class Reason {
    kNone,
    // The file names a code page the program does not hold: no letter of it can be read right.
    kUnknownCodePage,
    // The effect's name has letters the code page of texts has not got: it would be listed,
    // and written into projects, as "?".
    kNameNotHeld,
  };
  Reason reason = Reason::kNone;
  // The code_page value as the file holds it, or the name's letters that the code page
  // lacks; UTF-8.
  std::string detail;
};

// The process-wide catalogue of effects: one prototype of every entrance and every exit
// effect class, each list sorted by name. Items, the Effects browser and the Fx Out
// controls work on clones; effect files loaded into the registry rewrite prototypes or
// register saved variants.
class EffectRegistry {
 public:
  using EffectList = std::vector<std::unique_ptr<TextEffect>>;

  // Longest part of a name or alias that sorting and alias lookups look at.
  static constexpr size_t kCompareLength = 256;

  EffectRegistry() = default;
  ~EffectRegistry();
  EffectRegistry(const EffectRegistry&) = delete;
  EffectRegistry& operator=(const EffectRegistry&) = delete;

  // The one instance of the program: empty until the main window builds it.
  static EffectRegistry& instance();

  // Creates every prototype; the catalogue lives with the effect classes.
  bool build();
  void clear();

  // False for null or a name already in the list (the effect stays with the caller);
  // else the list takes the effect, in name order.
  static bool insertSorted(std::unique_ptr<TextEffect>&& effect, EffectList& list);
  // Into the entrance list, as insertSorted; one without an alias is a built-in that
  // aliases look up.
  bool add(std::unique_ptr<TextEffect>&& effect);
  // A built-in entrance effect of a catalogue group ('A' to 'Z'; kNoGroup for those
  // listed on their own): the program's effect folder keeps its file in that group's
  // folder.
  static constexpr char kNoGroup = '\0';
  bool addGrouped(std::unique_ptr<TextEffect>&& effect, char group);
  // The catalogue group of a built-in entrance effect; kNoGroup when it has none.
  char groupOf(const std::string& name) const;
  bool addOut(std::unique_ptr<TextEffect>&& effect) { return insertSorted(std::move(effect), exit_); }

  void fillOutEffectCombo(DropDownList& combo) const;
  // The exit prototype at the index; null out of range.
  TextEffect* outEffect(int index) const;
  // A new clone of that prototype; null out of range.
  std::unique_ptr<TextEffect> cloneOutEffect(int index) const;

  // The clone of the prototype the element's name selects (ignoring case), filled from
  // the element; null when the name is missing or unknown, or has letters the code page of
  // texts has not got (read as "?", it names no effect it could be taken for).
  std::unique_ptr<TextEffect> createFromXml(const XmlNode& element, bool fromExitList) const;
  // For an item's element whose name selects nothing: a clone of the built-in entrance
  // effect its alias names (compared as registerByAlias does), filled from the element. It
  // keeps the element's name and alias, so that a save writes them again, unless the code
  // page cannot hold the name: then it has the built-in's. Null without such an alias.
  std::unique_ptr<TextEffect> createFromAlias(const XmlNode& element) const;
  // The entrance prototype whose alias equals the loaded effect's (case-sensitive). With
  // makeVariant, a clone of it under the loaded effect's name, registered as a variant.
  TextEffect* registerByAlias(const TextEffect& loaded, bool makeVariant);
  // Reads the first text_fx element of an effect file into the prototype it names or
  // into a new variant; null when the file or its names give nothing. A file naming a code
  // page the program does not hold, or an effect name the code page of texts cannot hold,
  // is not read either: the refusal, when given, says which.
  TextEffect* loadEffectFile(const PathString& path, EffectFileRefusal* refusal = nullptr);

  const EffectList& entranceEffects() const;
  const EffectList& exitEffects() const { return exit_; }
  // The entrance effect of the exact name; null when none.
  TextEffect* findEntrance(const std::string& name) const;

  // Whether the name can stand inside a file name with extraBytes more around it: not
  // empty, no '/', '\\', "..", nor control character, and at most 255 bytes in all.
  static bool usableInFileName(const std::string& name, size_t extraBytes);

  // Byte order over the first kCompareLength bytes: "360" first, "[None]" after "Zoom In".
  static int compareNames(const std::string& a, const std::string& b);
  static bool equalIgnoringCase(const std::string& a, const std::string& b);
  // The name with its ASCII letters folded: equal for exactly the names equalIgnoringCase
  // finds equal, so it can key an index.
  static std::string foldedName(const std::string& name);

 private:
  bool listEntrance(std::unique_ptr<TextEffect>&& effect);

  // In name order once entranceEffects() has sorted what came since: a variant is
  // registered for each saved effect at start, tens of thousands of them in no particular
  // order, and an ordered insertion each would move the list's tail every time.
  mutable EffectList entrance_;
  mutable bool entranceSorted_ = true;
  // The entrance effects by the part of their name that comparisons look at.
  std::unordered_map<std::string, TextEffect*> entranceNames_;
  EffectList exit_;
  // Variants whose name was taken already: handed to the caller but not listed. Kept
  // here so that what loadEffectFile returned stays valid until clear.
  EffectList unlisted_;
  std::map<std::string, char> groups_;
  // The built-in entrance effects by the part of their alias that lookups compare.
  std::map<std::string, TextEffect*> prototypes_;
};

}  // namespace quillora
