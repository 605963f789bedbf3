#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/MovieSettings.h"

namespace quillora {

class DoActionTag;

// The actions the movie settings put into a movie of a SWF version: the stage button's
// condition actions and the end action. The export builds the movie from them, and the
// same lists tell, before anything is written, whether an address or target the user
// gave fits the records that carry it.

// One condition of the stage button: the mouse action, its condition word and what it runs.
struct SwfMouseCondition {
  MovieSettings::ActionKind kind;
  uint16_t condition;
  std::unique_ptr<DoActionTag> actions;
};

// The button's conditions in the order the button holds them (press, roll-over, roll-out,
// release), for the mouse actions that are set.
std::vector<SwfMouseCondition> swfMouseConditions(const MovieSettings& settings, uint8_t version);

// The end action's own records, without the loop actions that follow them.
std::unique_ptr<DoActionTag> swfEndActions(const MovieSettings& settings);

// The string-table sentence refusing the action of the kind when its address or target
// does not fit a movie of the version ("The address of the mouse press action is longer
// than a SWF movie can hold"); 0 when it fits or the action is not set.
uint32_t swfActionRefusal(const MovieSettings& settings, MovieSettings::ActionKind kind, uint8_t version);
// The same for the first of the five actions that does not fit.
uint32_t swfActionsRefusal(const MovieSettings& settings, uint8_t version);

}  // namespace quillora
