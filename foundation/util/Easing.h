#pragma once

namespace quillora {

// Quadratic easing of a value from b by the change c over the duration d, at time t.
// At t = 0 both give b, at t = d both give b + c. The operations keep this order: the
// effects' frame values depend on it bit for bit.
inline double easeInQuad(double t, double b, double c, double d) {
  return c * (t / d) * (t / d) + b;
}

inline double easeOutQuad(double t, double b, double c, double d) {
  return b - c * (t / d) * ((t / d) - 2);
}

}  // namespace quillora
