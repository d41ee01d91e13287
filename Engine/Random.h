// Random: the game's dice. Integer draws are [a, b), real draws [a, b] with both ends
// reachable. Seeded from the clock for play; tests seed it or script the next results.
// Its state is the seed it was last given and the number of raw numbers drawn since: a small
// pair that a save can keep and give back (Restore replays the draws, a few thousand a run).
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace Engine {

// Scrambles a number into one that looks unrelated (SplitMix64's finaliser): seeds made from
// seeds, dates or indexes go through it so that neighbours do not give neighbouring runs.
constexpr uint64_t SplitMix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

struct RandomState {
  uint64_t seed = 0;
  uint64_t draws = 0;  // raw numbers taken from the generator since it was seeded
  bool operator==(const RandomState&) const = default;
};

class Random {
 public:
  // Seeded from the clock, with a seed of 40 bits (the short text a player can read back).
  Random();
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed);
  // The seed last given and the draws since.
  RandomState State() const { return {seed_, draws_}; }
  // Back to a state taken with State(): seeded again and as many raw numbers drawn.
  void Restore(const RandomState& state);
  // A raw 64-bit number, for a seed to be drawn from the dice themselves.
  uint64_t Next64();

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
  // The generator as the distributions see it, counting what they take.
  struct Counted {
    using result_type = std::mt19937_64::result_type;
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    result_type operator()() {
      ++owner->draws_;
      return owner->engine_();
    }
    Random* owner;
  };

  std::mt19937_64 engine_;
  uint64_t seed_ = 0;
  uint64_t draws_ = 0;
  std::deque<int> scriptedInts_;
  std::deque<float> scriptedFloats_;
};

}  // namespace Engine
