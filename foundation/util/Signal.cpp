#include "foundation/util/Signal.h"

#include <algorithm>

namespace quillora {

Signal::ListenerId Signal::addListener(Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Signal::removeListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Record& r) { return r.id == id; });
}

bool Signal::fire(Value value) {
  if (firing_ || !enabled_ || listeners_.empty()) return false;
  firing_ = true;
  // A copy, so that a listener that removes itself (or another) does not disturb the walk.
  const std::vector<Record> current = listeners_;
  for (const Record& r : current) r.call(value);
  firing_ = false;
  return true;
}

}  // namespace quillora
