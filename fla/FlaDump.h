#pragma once
#include <string>

namespace quillora {

class FlaDocument;
class FlaTimeline;

// A readable outline of an authoring document, close to what a user sees in the authoring
// tool: pages and symbols, their layers, keyframes with their frame and length, instances
// by symbol name with their position, text fields, shapes and scripts. Positions and sizes
// are in pixels (twips / 20), shape records in their own unit; only values that differ from
// a new record's are shown. Tests compare it as text, so the layout is kept stable:
//
//   document format 7, stage 550 x 400 px, 12 fps, background #ffffffff
//   page 1 "Scene 1"
//     layer "Letter"
//       keyframe at frame 0 (10 frames), motion tween (options 2, ease 100)
//         instance of "Symbol 3" named "ltr_1" at 5,10
//           colour mode 4: alpha x77/256
//         script:
//           stop();
//   symbol 3 "Blur_FX0" (movie clip)
//     ...
//   bitmap 1 "1.bmp", path ".:1.bmp", quality 50
std::string dumpFlaDocument(const FlaDocument& document);

// One timeline at the given indentation (two blanks per level). Instances are named by
// their symbol's name when the document is given and has the symbol.
std::string dumpFlaTimeline(const FlaTimeline& timeline, const FlaDocument* document, int indent = 0);

}  // namespace quillora
