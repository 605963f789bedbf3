#include "app/PlayerEngineOptions.h"

#include "foundation/util/OwnEnvironment.h"

namespace quillora {

namespace {

struct EngineOption {
  const char* variable;
  const char* value;
};

constexpr EngineOption kEngineOptions[] = {
    // The player's module runs on the engine's baseline compiler only. The optimizing one
    // recompiled the player's start-up code while the first preview waited, and took half
    // of two processors' time doing so.
    {"JSC_useOMGJIT", "false"},
};

}  // namespace

void setPlayerEngineOptions() {
  // Set for the web view's processes only: a browser or viewer the program starts for the
  // user does not get them.
  for (const EngineOption& option : kEngineOptions) setOwnVariable(option.variable, option.value);
}

}  // namespace quillora
