// Recording: what a player did in one run, enough to play the run again exactly: the dice as they
// stood when the fight began (the generator's seed and the draws taken), the world and the
// equipment levels, a hash naming the records the run was played with, then every press and
// release of the pointer (its frame, counted from the fight's first, and the object it went to by
// its path in the scene, never a pointer) and every rewarded video's payout and end. The end of
// the run is kept beside it, so a replay can tell whether it came to the same end.
//
// Encoded compactly (the object paths once each, frames as differences in variable-length
// numbers) and checked by a hash of its bytes: a file that is damaged, cut short or not a
// recording at all is refused with a reason, never half read.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Script::Records {

// How a run ended.
enum class RunEnd : int { None = 0, Won = 1, Lost = 2, Quit = 3 };

// The figures a run ended on, compared between a recording and its replay.
struct EndState {
  RunEnd end = RunEnd::None;
  int level = 0;  // the level the run ended on, from 0
  int turns = 0;
  int money = 0;  // the fighter's fight money
  int attribute = 0;
  int enemyHealth = 0;
  int banked = 0;  // world money the run banked
  uint32_t frames = 0;

  bool operator==(const EndState&) const = default;
  // "won at level 10 after 84 turns: money 31, attribute 120, enemy health 0, banked 300, 5210 frames"
  std::string Describe() const;
};

struct RecordedInput {
  enum Kind : uint8_t { Press = 0, Click = 1, Release = 2, VideoPaid = 3, VideoEnded = 4 };
  uint32_t frame = 0;
  Kind kind = Press;
  int path = -1;  // index into Recording::paths; -1 for the videos
  bool operator==(const RecordedInput&) const = default;
};

struct Recording {
  static constexpr int kVersion = 1;
  // Inputs a recording keeps at most; a run with more is kept up to there and told as cut.
  static constexpr size_t kMaxInputs = 40000;

  int world = 0;
  uint64_t seed = 0;
  uint64_t draws = 0;
  uint64_t dataHash = 0;
  uint64_t runSeed = 0;  // the run's own seed, as the player reads it
  int date = 0;          // yyyymmdd, UTC
  bool daily = false;
  int64_t dailyDay = -1;  // the day's run it was (days since 1970-01-01, UTC), or -1
  bool cut = false;       // more happened than was kept
  std::vector<int> equipment;
  std::vector<std::string> paths;
  std::vector<RecordedInput> inputs;
  EndState end;

  // The index of a path, added once.
  int PathIndex(const std::string& path);
  void Add(uint32_t frame, RecordedInput::Kind kind, int path);

  std::vector<uint8_t> Encode() const;
  // Null (and why) for bytes that are no recording, a damaged one, or one of a later version.
  static std::optional<Recording> Decode(const std::vector<uint8_t>& bytes, std::string& why);

  bool operator==(const Recording&) const = default;
};

// A number as 16 hexadecimal digits (a record hash, the dice's raw seed).
std::string SeedText(uint64_t seed);

}  // namespace Script::Records
