#pragma once

namespace quillora {

// Sets the options of the script engine that runs the preview's player in the web view's
// processes, which read them from their environment ("JSC_<name>") when they start. Called
// before the toolkit starts threads of its own; a value already in the environment stays.
void setPlayerEngineOptions();

}  // namespace quillora
