// RunRecords: the runs the game remembers once they are over: the last runs played (date, world,
// seed, level reached, turns, money banked, how it ended, daily or not), the lifetime figures
// (runs and wins per world, the best daily results, props used, videos watched, the longest run)
// and the recordings of the last runs. All of it lives in the save under keys of its own, which
// start with "Records."; the save's other keys are never read or written here.
//
// Each game has its own (RunRecords::Of(game)). It also carries a recording to be played (a
// replay watched in the window or played by the simulator) from whoever asks for it to the fight
// that plays it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Assets/Script/Records/Recording.h"

namespace Engine {
class Game;
class KeyValueStore;
}  // namespace Engine

namespace Script::Records {

struct RunEntry {
  int number = 0;  // 1 for the first run ever finished
  int date = 0;    // yyyymmdd, UTC
  int world = 0;
  uint64_t seed = 0;
  EndState end;
  bool daily = false;
  bool hasRecording = false;
};

struct DailyBest {
  int date = 0;
  int world = 0;
  int level = 0;  // from 0
  int banked = 0;
  int run = 0;  // the entry number of the run that made it (0 in saves from before)
};

struct Lifetime {
  std::vector<int> runs;  // per world, [w - 1]
  std::vector<int> wins;
  int propsUsed = 0;
  int videosWatched = 0;
  int longestTurns = 0;  // the run with the most turns
  int longestWorld = 0;
  std::vector<DailyBest> dailyBests;  // best first
};

// What a replay came to.
struct PlaybackResult {
  bool done = false;
  bool matches = false;
  EndState reached;
  std::string problem;  // why it stopped short, when it did
};

class RunRecords {
 public:
  static constexpr int kKeptRuns = 50;
  static constexpr int kKeptRecordings = 20;
  static constexpr int kKeptDailyBests = 5;
  // The best recording of each day's run is kept apart from the last runs' (days beyond this
  // many give way, the oldest first).
  static constexpr int kKeptDailyRecordings = 30;
  // A recording longer than this many bytes is not kept in the save (a run of hours).
  static constexpr size_t kMaxRecordingBytes = 256 * 1024;

  explicit RunRecords(Engine::Game& game);
  explicit RunRecords(Engine::KeyValueStore& store) : _store(store) {}
  static RunRecords& Of(Engine::Game& game);

  // A run has ended: its entry, its figures and its recording. `reopen`: the entry number the
  // same run was told under before (a defeat that a revive undid), which is told again instead.
  // keepRecording false: the entry only (a resumed run, whose recording does not start at its
  // start). Answers the entry's number.
  int Finish(const Recording& recording, int reopen = 0, bool keepRecording = true);
  void CountPropUsed();
  void CountVideoWatched();

  int RunCount() const;
  // The runs still kept, the last first.
  std::vector<RunEntry> Runs() const;
  Lifetime Figures() const;
  // The kept recording of run `number`, or null (and why).
  std::optional<Recording> RecordingOf(int number, std::string& why) const;
  // Whether run `number`'s recording is kept (among the last runs', or as its day's best).
  bool HasRecording(int number) const;

  // The game's own data folder, where recordings are exported (the app sets it; empty: the
  // working folder).
  std::string exportFolder;
  // Writes run `number`'s recording there under a name of the game's making; answers the file
  // name, or empty (and why).
  std::string Export(int number, std::string& why) const;

  // The next run started is the day's run (set by whoever starts it).
  bool nextRunDaily = false;

  // A recording handed to the next fight, which plays it instead of taking the player's taps.
  std::optional<Recording> playback;
  // Steps of the rules per step of the window while it plays (1, 2 or 4).
  int playbackSpeed = 1;
  PlaybackResult playbackResult;

  static int Today();  // yyyymmdd, UTC

 private:
  int Read(const std::string& key) const;
  void Write(const std::string& key, int value);
  // `base`: the keys' stem ("Records.Rec3.").
  void StoreRecording(const std::string& base, int number, const std::vector<uint8_t>& bytes);
  std::optional<Recording> ReadRecording(const std::string& base, std::string& why) const;
  // The day's own slot for the best recording of its run, or the slot it takes (-1: none yet
  // and found must be false).
  int DailyRecordingSlot(int date, bool& found) const;
  void KeepDailyRecording(const Recording& recording, int number, const std::vector<uint8_t>& bytes);
  // The slot of the day's run that holds run `number`'s recording, or -1.
  int DailyRecordingOf(int number) const;

  Engine::KeyValueStore& _store;
};

}  // namespace Script::Records
