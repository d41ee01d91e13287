// The game's arithmetic: a float parameter times an integer is formed in 32-bit floats and
// truncated toward zero. Far beyond anything the game reaches, results saturate at the int range
// (never at INT_MIN, so negating a result is always safe) instead of overflowing.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Script::Tool {

inline int Trunc(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return -INT_MAX;
  return static_cast<int>(value);
}

// t(p × a)
inline int Scaled(float p, int a) { return Trunc(p * static_cast<float>(a)); }

inline int Saturate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -INT_MAX, INT_MAX)); }

}  // namespace Script::Tool
