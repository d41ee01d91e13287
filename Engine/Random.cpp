/*
 * Draws integers and floats from one 64-bit Mersenne Twister, or from queues of scripted results
 * when these hold any. Each raw number taken adds to draws_, whether through Next64 or through the
 * Counted wrapper given to the distributions. That count and the seed are enough for Restore to
 * bring the generator back to the same point.
 */
#include "Engine/Random.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// 2^24 steps: as fine as a float's mantissa in [1, 2), and the top step is exactly b.
constexpr uint32_t kRealSteps = 1u << 24;

uint64_t ClockSeed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(now);
}

// Nine significant digits tell any two floats apart, so a value just outside a bound does not
// print the same as the bound.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

Random::Random() : Random(ClockSeed() & ((uint64_t{1} << 40) - 1)) {}

Random::Random(uint64_t seed) : engine_(seed), seed_(seed) {}

void Random::Seed(uint64_t seed) {
  engine_.seed(seed);
  seed_ = seed;
  draws_ = 0;
}

// Seed sets draws_ to zero and discard bypasses the counting, so the count is put back last.
// Scripted results are left as they are.
void Random::Restore(const RandomState& state) {
  Seed(state.seed);
  engine_.discard(state.draws);
  draws_ = state.draws;
}

uint64_t Random::Next64() {
  ++draws_;
  return engine_();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  if (!scriptedInts_.empty()) {
    const int value = scriptedInts_.front();
    scriptedInts_.pop_front();
    if (value < minInclusive || value >= maxExclusive) {
      throw std::logic_error("scripted int " + std::to_string(value) + " is outside [" + std::to_string(minInclusive) +
                             ", " + std::to_string(maxExclusive) + ")");
    }
    return value;
  }
  // The distribution includes both its bounds, hence the minus one. It may reject raw numbers and
  // take more, so one call can raise draws_ by more than one.
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  Counted counted{this};
  return draw(counted);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // Written as a negation so that a NaN bound also returns the minimum; the check of scripted
  // values below rejects NaN in the same way.
  if (!(maxInclusive > minInclusive)) {
    return minInclusive;
  }
  if (!scriptedFloats_.empty()) {
    const float value = scriptedFloats_.front();
    scriptedFloats_.pop_front();
    if (!(value >= minInclusive && value <= maxInclusive)) {
      throw std::logic_error("scripted float " + FloatText(value) + " is outside [" + FloatText(minInclusive) + ", " +
                             FloatText(maxInclusive) + "]");
    }
    return value;
  }
  // Both ends are possible steps. For the range 2 to 6, step 8388608 is half of 2^24, so t is 0.5
  // and the result 4.
  std::uniform_int_distribution<uint32_t> draw(0, kRealSteps);
  Counted counted{this};
  const uint32_t step = draw(counted);
  if (step == 0) {
    return minInclusive;
  }
  if (step == kRealSteps) {
    return maxInclusive;
  }
  const double t = static_cast<double>(step) / kRealSteps;
  // Doubles keep b - a from overflowing when the bounds lie near opposite ends of the float range.
  const double a = minInclusive;
  const double b = maxInclusive;
  const auto value = static_cast<float>(a + (b - a) * t);
  // Rounding to float may land a hair outside; the range is a promise.
  return std::clamp(value, minInclusive, maxInclusive);
}

void Random::PushInt(int value) { scriptedInts_.push_back(value); }

void Random::PushFloat(float value) { scriptedFloats_.push_back(value); }

void Random::ClearScript() {
  scriptedInts_.clear();
  scriptedFloats_.clear();
}

}  // namespace Engine
