#pragma once
#include <cstring>
#include <type_traits>

namespace quillora {

template <typename Signature>
class Delegate;

// A callback bound either to a plain function or to a member function of an object, the
// form in which control listeners are kept. It stores the target's bytes, the object
// (null for a plain function) and the function that calls the one on the other, so it
// is a small value that can be copied freely; the object must outlive it.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
 public:
  static constexpr size_t kTargetSize = 16;  // a member-function pointer at most

  Delegate() = default;

  Delegate(R (*function)(Args...)) : invoke_(function ? &callFunction : nullptr) {
    std::memcpy(target_, &function, sizeof function);
  }

  template <typename T>
  Delegate(T* object, R (T::*method)(Args...))
      : object_(object), invoke_(object && method ? &callMethod<T> : nullptr) {
    static_assert(sizeof method <= kTargetSize);
    std::memcpy(target_, &method, sizeof method);
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  void* object() const { return object_; }

  // Calling an empty delegate returns a value-initialised result.
  R operator()(Args... args) const {
    if (!invoke_) return R();
    return invoke_(*this, args...);
  }

 private:
  using Invoke = R (*)(const Delegate&, Args...);

  static R callFunction(const Delegate& d, Args... args) {
    R (*function)(Args...);
    std::memcpy(&function, d.target_, sizeof function);
    return function(args...);
  }

  template <typename T>
  static R callMethod(const Delegate& d, Args... args) {
    R (T::*method)(Args...);
    std::memcpy(&method, d.target_, sizeof method);
    return (static_cast<T*>(d.object_)->*method)(args...);
  }

  alignas(void*) unsigned char target_[kTargetSize] = {};
  void* object_ = nullptr;
  Invoke invoke_ = nullptr;
};

}  // namespace quillora
