// RunSeed: the number every run is played from. The dice are seeded with it when the run starts,
// so the same seed and the same taps give the same run. Its text is short enough to read out or
// paste: Crockford's base-32 (digits and letters without I, L, O, U), at least 8 characters, 13 for
// the largest seeds; reading forgives case, blanks and dashes, and takes O for 0 and I or L for 1.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Random;
}

namespace Script::Run {

struct RunSeed {
  uint64_t value = 0;

  std::string Text() const;
  // The seed the text names, or none with `error` saying what is wrong with the text.
  static std::optional<RunSeed> Parse(std::string_view text, std::string& error);
  bool operator==(const RunSeed&) const = default;
};

// A seed drawn from the dice: 40 bits, eight letters.
RunSeed DrawnSeed(Engine::Random& dice);
// The seed the dice start level `level` of a run from when the run is resumed at that level.
uint64_t LevelSeed(RunSeed run, int level);

// The seed of the daily run of a day (UTC), as days since 1970-01-01: the same for every player on
// that day, another the next day.
RunSeed DailySeed(int64_t daysSinceEpoch);

}  // namespace Script::Run
