#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace quillora {

// Listener list through which an object announces a change with one value. Embedded by
// value in the object that fires it; used on the UI thread only.
class Signal {
public:
  using Value = intptr_t;
  using Listener = std::function<void(Value)>;
  using ListenerId = uint64_t;

  virtual ~Signal() = default;

  // Listeners are called in the order they were added.
  ListenerId addListener(Listener listener);
  void removeListener(ListenerId id);
  size_t listenerCount() const { return listeners_.size(); }

  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // False when already firing (a listener that causes the same signal again gets no
  // nested call), when disabled, or when nobody listens; otherwise calls everyone.
  bool fire(Value value);

private:
  struct Record {
    ListenerId id;
    Listener call;
  };
  bool firing_ = false;
  bool enabled_ = true;
  ListenerId nextId_ = 1;
  std::vector<Record> listeners_;
};

}  // namespace quillora
