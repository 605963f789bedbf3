#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MovieSettings.h"
#include "fla/FlaFormat.h"

namespace quillora {

// The scripts the movie settings put into an authoring document, as source lines: the
// stage button's handlers and the end script of the text symbol. Compiled, they do what
// the movie's own actions do: the same address, window, clip or level, the same pop-up
// link, and a variable's value where the action takes one. An address or target is a
// string of the script (its name, in eval(), for a variable); one that would run a
// handler's line past its length is written as pieces joined with "+", one piece to a
// line, so that no line ends inside an open string and the script still names the whole
// address. The export writes the document
// from these lines, and the same lines tell, before anything is written, whether the
// scripts fit the fields that hold them.

// The handlers of the mouse actions that are set, press, release, roll-over and roll-out
// in this order: "on (press) {", the body, "}".
std::vector<std::string> flaMouseButtonScript(const MovieSettings& settings);
// The end script: the end action's line, then the lines of the loop mode.
std::vector<std::string> flaEndScript(const MovieSettings& settings);

// The string-table sentence refusing a document of the format whose end script or button
// script its field cannot hold ("The end action is longer than an FLA document can hold in
// a frame script"), naming the action that does not fit even alone; 0 when both fit.
uint32_t flaActionsRefusal(const MovieSettings& settings, FlaFormat format);

}  // namespace quillora
