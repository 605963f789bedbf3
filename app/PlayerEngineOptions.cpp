#include "app/PlayerEngineOptions.h"

#include <cstdlib>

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
  for (const EngineOption& option : kEngineOptions) setenv(option.variable, option.value, 0);
}

}  // namespace quillora
