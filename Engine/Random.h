// Random: the game's dice. Integer draws are [a, b), real draws [a, b] with both ends
// reachable. Seeded from the clock for play; tests seed it or script the next results.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace Engine {

class Random {
 public:
  Random();  // seeded from the clock
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed);

  // Integer draw in [a, b); returns a when b <= a (nothing is drawn, no script consumed).
  int Range(int minInclusive, int maxExclusive);
  // Real draw in [a, b], both ends included; returns a when b <= a (as for integers).
  float Range(float minInclusive, float maxInclusive);

  // Scripted results for tests: the next draws of that type return these first, FIFO.
  // A scripted int outside [a, b) or float outside [a, b] throws std::logic_error naming
  // the value and the range (the value is used up).
  void PushInt(int value);
  void PushFloat(float value);
  void ClearScript();

 private:
  std::mt19937_64 engine_;
  std::deque<int> scriptedInts_;
  std::deque<float> scriptedFloats_;
};

}  // namespace Engine
