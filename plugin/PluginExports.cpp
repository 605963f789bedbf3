// The seven functions the plug-in library exports. Each project call loads the file into
// a temporary document of its own (PluginProject) that is gone when the call returns.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SwfItemFit.h"
#include "engine/SwfMovieActions.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/LanguageCodePage.h"
#include "foundation/util/WriteError.h"
#include "plugin/PluginProject.h"
#include "plugin/include/quillora_plugin.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"
#include "swf/SwfFileWriter.h"
#include "swf/XdasModule.h"

using namespace quillora;

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 120;

// The item's share of the project's length: its effect with the exit effect, repeated for
// a loop of a number of times, after its start time. 64 bits hold the largest product.
int64_t itemEndMs(const TextItem& item) {
  int64_t ms = item.totalMs(true);
  // A negative count repeats nothing, as in the movie.
  if (item.loop() == TextItem::kLoopTimes) ms *= int64_t{std::max(item.loopCount(), 0)} + 1;
  return ms + item.startTime();
}

bool holdsCharacters(const FontEntry& entry, std::string_view text) {
  for (const char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (entry.text.find(c) == std::string::npos) return false;
  }
  return true;
}

// Whether the host's manager has, in built font tags, every character the items' effects
// will place: a build without them would define letters of font 0 or none at all.
bool holdsGlyphs(const FontManager& fonts, const TextDocument& document) {
  for (int32_t i = 0; i < document.itemCount(); ++i) {
    const TextItem& item = *document.item(i);
    if (!item.effect()) continue;
    const FontEntry* entry = fonts.findEntry(item.font());
    if (!entry || entry->fontId == 0) return false;
    if (!holdsCharacters(*entry, item.text()) || !holdsCharacters(*entry, item.effect()->extraText()))
      return false;
  }
  return true;
}

// The host's counters are 16 bits and every definition increments one before use: a
// step that leaves a counter below where it found it has wrapped and reused ids or depths.
class CounterWatch {
 public:
  CounterWatch(const uint16_t& ids, const uint16_t& depths)
      : ids_(ids), depths_(depths), lastId_(ids), lastDepth_(depths) {}

  bool stillRising() {
    if (ids_ < lastId_ || depths_ < lastDepth_) return false;
    lastId_ = ids_;
    lastDepth_ = depths_;
    return true;
  }
  // Room for one more id without wrapping.
  bool hasIdLeft() const { return ids_ < UINT16_MAX; }

 private:
  const uint16_t& ids_;
  const uint16_t& depths_;
  uint16_t lastId_;
  uint16_t lastDepth_;
};

// "The movie needs more than 65,535 characters or depths ... Only the first %d text items fit".
constexpr uint32_t kMovieTooLargeText = 61593;
// "The fonts the host gave the plug-in library lack letters of the project ..."
constexpr uint32_t kHostLacksGlyphsText = 61618;

// The host cannot read what the library notes (WriteError.h: the library has notes of its
// own): the reason goes with the host's movie, whose close() notes it where the host looks.
uint16_t refused(SwfFileWriter& movie) {
  movie.refuse(lastWriteRefusal());
  return 0;
}

uint16_t refused(SwfFileWriter& movie, uint32_t textId, int32_t count) {
  movie.refuse({textId, count});
  return 0;
}

// The texts of the host's projects are single bytes of the code page of the host's
// language, as the program's are of its person's: chosen once, as the library loads.
[[maybe_unused]] const bool hostLanguageChosen = [] {
  useCodePage(codePageOfLocale(characterLocaleName()));
  return true;
}();

}  // namespace

extern "C" {

bool _Qkvss(int* major, int* minor) {
  if (!major || !minor) return false;
  *major = kVersionMajor;
  *minor = kVersionMinor;
  return true;
}

void _QkSrzP(const std::string* moduleName) {
  if (!moduleName) return;
  setXdasModuleName(*moduleName);
}

bool _Qkvx(const std::string* projectPath, ProjectInfo* info) {
  if (!projectPath || !info) return false;
  PluginProject project;
  if (!project.load(*projectPath)) return false;
  TextDocument& document = project.document();

  int64_t longest = 0;
  for (int32_t i = 0; i < document.itemCount(); ++i)
    longest = std::max(longest, itemEndMs(*document.item(i)));
  info->totalMs = static_cast<int32_t>(std::min<int64_t>(longest, INT32_MAX));

  if (const TextItem* first = document.item(0)) {
    info->text = first->text();
    info->font.copyFrom(first->font().font);
    info->color = first->color();
  } else {
    info->text.clear();
  }
  return true;
}

bool _Qklsppw(const std::string* projectPath, FontManager* fontManager) {
  if (!projectPath || !fontManager) return false;
  PluginProject project;
  if (!project.load(*projectPath)) return false;
  TextDocument& document = project.document();
  for (int32_t i = 0; i < document.itemCount(); ++i) {
    const TextItem& item = *document.item(i);
    fontManager->addText(item.font(), item.text(), FontManager::kIgnoreSize);
    if (item.effect())
      fontManager->addText(item.font(), item.effect()->extraText(), FontManager::kIgnoreSize);
  }
  return true;
}

uint16_t _Qklsw(const std::string* projectPath, PluginHost* host, SwfFileWriter* movie,
                uint16_t* nextCharacterId, uint16_t* nextDepth) {
  if (!projectPath || !host || !movie || !nextCharacterId || !nextDepth) return 0;
  // Tags handed to a movie that is not open are dropped: a sprite id would name nothing.
  if (!movie->isOpen()) return 0;
  PluginProject project;
  if (!project.load(*projectPath)) return 0;
  TextDocument& document = project.document();
  // Checked before anything reaches the host's movie.
  if (!host->fontManager || !holdsGlyphs(*host->fontManager, document))
    return refused(*movie, kHostLacksGlyphsText, 0);
  clearWriteError();
  if (const uint32_t refusal = swfActionsRefusal(document.movieSettings(), movie->version())) {
    noteWriteRefusal(refusal, 0);
    return refused(*movie);
  }
  uint16_t& ids = *nextCharacterId;
  uint16_t& depths = *nextDepth;
  CounterWatch counters(ids, depths);
  // A movie that runs out of ids or depths is refused, saying how many items fit.
  if (!counters.hasIdLeft()) return refused(*movie, kMovieTooLargeText, 0);

  document.setCurrentFontManager(host->fontManager);
  if (document.backgroundImageUse()) document.buildSwfBackgroundImage(*movie, ids, depths);
  if (!counters.stillRising()) return refused(*movie, kMovieTooLargeText, 0);
  document.defineSwfMouseButton(*movie, ids);
  if (!counters.stillRising() || !counters.hasIdLeft()) return refused(*movie, kMovieTooLargeText, 0);

  auto container = std::make_unique<DefineSpriteTag>(1, 0);
  container->setId(++ids);
  document.writeSwfStartActions(*movie);
  document.placedDepths().clear();

  // After the items the stage button takes a depth of its own.
  const bool button = document.movieSettings().hasMouseActions() && document.buttonId() != 0;
  SwfItemFit fit(ids, depths, button ? 1 : 0);
  int32_t lastFrame = 0;
  int32_t lastEnding = 0;
  for (int32_t i = 0; i < document.itemCount(); ++i) {
    const int32_t end = document.buildSwfItem(*movie, i, container.get(), 0, ids, depths, true);
    if (end > lastFrame) {
      lastFrame = end;
      lastEnding = i;
    }
    fit.itemBuilt(ids, depths);
    // A build that wrapped, or came near the end, may have reused ids or left letters or
    // items out. The export measures such a build again to tell; here that would disturb
    // the host's font manager, whose glyphs earlier builds share, so it is refused as one
    // that ran out (the counters only rise: the end is no further away later on).
    if (fit.nearTheEnd()) return refused(*movie, kMovieTooLargeText, i);
    // An item with letters or frames left out, or a record its field cannot hold, is
    // refused too.
    if (document.refusesCutSwfItem(i) || document.refusesItemBeyondTextSprite(*container, i))
      return refused(*movie);
    if (movie->refusal()) return 0;
  }
  document.placeMouseActionButton(0, *container, depths);
  if (!counters.stillRising()) return refused(*movie, kMovieTooLargeText, document.itemCount());
  document.writeSwfEndActions(lastFrame, *container);
  if (document.refusesItemBeyondTextSprite(*container, lastEnding)) return refused(*movie);

  const uint16_t id = container->getId();
  // The host's movie refuses a sprite with a field it cannot hold: no id to hand back then.
  if (movie->addTag(std::move(container)) == 0) return 0;
  return id;
}

bool _Qkls(const std::string* swfPath, TextDocument* document, int itemIndex, int flags) {
  if (!swfPath || !document) return false;
  // As for project paths: the name would end at the NUL, and another file be written.
  if (swfPath->find('\0') != std::string::npos) return false;
  return document->exportSwf(PathString(*swfPath), itemIndex, static_cast<uint32_t>(flags));
}

bool _Qkxf(void*) {
  return true;
}

}  // extern "C"
