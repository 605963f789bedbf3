#pragma once
// The calling interface of the plug-in library libquillora.so.
//
// A host binds the seven functions by name (dlsym) and calls them in this order: _Qkvss to
// check the version; _QkSrzP with the library's own full file name; then per project file
// _Qkvx for its length and first text, _Qklsppw with its own FontManager, and _Qklsw with
// the same FontManager (through PluginHost) to build the animation as one DefineSprite in
// its own movie. _Qkls needs only the module name. Every pointer argument is tested first:
// a null pointer makes the call return false (0) at once, having done nothing (_QkSrzP
// then keeps the name it had; _Qkxf ignores its argument). Paths are counted strings: one
// that holds a NUL character names no file, and the call fails.
//
// Threads. The library is to be called from one thread at a time: its calls share state
// of the whole process (the font rasteriser's glyph slot, the effect registry, the module
// name), and two calls at once break each other. A host with several threads holds one
// lock of its own around every call into the library.
//
// Object layouts. The functions exchange C++ objects, so host and library must agree on
// their layouts: a host is built with this project's headers, the same compiler and the
// same C++ standard library (strings are std::string of the libstdc++ new ABI, paths in
// UTF-8, texts single bytes of the code page of the host's language). TextDocument, FontManager, SwfFileWriter and Font are
// the project's own classes; the two records below are declared here with their layout
// spelled out.
//
// Lifetime. The library fills host objects with objects of its own (the font entries it
// adds to a FontManager, the font it copies into ProjectInfo): their destruction runs
// code of the library, so the host keeps the library loaded until they are gone. The
// effect registry lives from the first project load until the library is unloaded, and
// some objects of the library live for the whole process: a host loads it once and keeps
// it (the reference host opens it with RTLD_NODELETE).
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ui/Font.h"

namespace quillora {

class FontManager;
class SwfFileWriter;
class TextDocument;

// What _Qkvx reports of a project. The host constructs it (the font must be a constructed
// object); the library fills text and totalMs, and font and color only when the project
// has an item. Fields in this order.
struct ProjectInfo {
  // Text of the project's first item; empty when the project has none.
  std::string text;
  // Length of the project in milliseconds, saturated at INT32_MAX.
  int32_t totalMs = 0;
  // Two 32-bit fields of the host's own, never touched by the library.
  int32_t hostField1 = 0;
  int32_t hostField2 = 0;
  // The first item's font (a copy made with Font::copyFrom).
  Font font;
  // The first item's colour, 0x00BBGGRR.
  uint32_t color = 0;
};

// The host record handed to _Qklsw, of which the library reads only the fifth field. The
// record was laid out as five 32-bit fields, the fifth a pointer; on a 64-bit system that
// pointer is a 64-bit member which follows four 32-bit fields of the host's own, so it
// starts at byte 16 (already aligned) and the record is 24 bytes long.
struct PluginHost {
  uint32_t hostFields[4] = {};
  // The FontManager the host gave _Qklsppw: letter clips and glyph characters of the
  // build come from it.
  FontManager* fontManager = nullptr;
};

static_assert(sizeof(void*) != 8 || (offsetof(PluginHost, fontManager) == 16 && sizeof(PluginHost) == 24),
              "the host record's pointer follows four 32-bit fields");

}  // namespace quillora

// The library builds with hidden symbols; these are the only ones it exports.
#define QUILLORA_PLUGIN_API __attribute__((visibility("default")))

extern "C" {

// The library version: *major := 1, *minor := 120; true.
QUILLORA_PLUGIN_API bool _Qkvss(int* major, int* minor);

// Stores the library's module name (the host passes the library's full file name), by
// which the library's stored effect movies are looked up. A null name is ignored.
QUILLORA_PLUGIN_API void _QkSrzP(const std::string* moduleName);

// Loads the project and reports its length (the longest item: its effect length with the
// exit effect and its extra duration, times (loop count + 1) when it loops a number of
// times, plus its start time) and its first item's text, font and colour. False when the
// project cannot be loaded; a project without items gives true, "" and 0.
QUILLORA_PLUGIN_API bool _Qkvx(const std::string* projectPath, quillora::ProjectInfo* info);

// Loads the project and adds every text it shows, and every effect's extra characters,
// to the host's font manager (matched without comparing sizes). False when the project
// cannot be loaded. The host then builds its font tags (FontManager::buildFontTags) with
// its character-id counter before it calls _Qklsw.
QUILLORA_PLUGIN_API bool _Qklsppw(const std::string* projectPath, quillora::FontManager* fontManager);

// Loads the project and builds it as one DefineSprite in the host's movie, taking
// character ids and depths from the host's counters (each incremented before use).
// Returns the sprite's character id, which the host places itself; 0 when the movie is not
// open (never opened, or already closed), when the project cannot be loaded, when the
// host's font manager lacks a font or character the project shows (the glyphs were never
// added), or when the character ids or depths would run past 65535 (a build that ends
// within 16 of 65535 is refused as well: it may have left letters out). A project that
// holds what the movie cannot (an address longer than its action, an item needing more
// depths or frames than a sprite holds) refuses the movie too, with the reason
// (SwfFileWriter::refusalReason, which its close() notes). Tags handed to the movie belong
// to the movie; after a failure past the start of the build the movie holds a partial
// build and is to be abandoned.
QUILLORA_PLUGIN_API uint16_t _Qklsw(const std::string* projectPath, quillora::PluginHost* host,
                                    quillora::SwfFileWriter* movie, uint16_t* nextCharacterId,
                                    uint16_t* nextDepth);

// TextDocument::exportSwf(swfPath, itemIndex, flags) on the host's document: a complete
// SWF file of all items (itemIndex below 0) or of one item. Its result.
QUILLORA_PLUGIN_API bool _Qkls(const std::string* swfPath, quillora::TextDocument* document, int itemIndex,
                               int flags);

// True. The library's resource loaders call it once a resource's bytes are copied.
QUILLORA_PLUGIN_API bool _Qkxf(void* ignored);

}  // extern "C"
