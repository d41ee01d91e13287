/*
 * Keeps finished runs in the game's key-value store, where every value is an int. Run number n
 * goes to slot (n - 1) modulo the number of slots, so new runs overwrite old ones, and each slot
 * also stores its run's number. Readers compare that number first, because a slot may have passed
 * to another run. Finish does the bookkeeping at a run's end: entry, counters, daily bests, then
 * recording; Runs, Figures and RecordingOf rebuild their answers from the same keys.
 */
#include "Assets/Script/Records/RunRecords.h"

#include <algorithm>
#include <ctime>

#include "Assets/Script/Records/RecordingFile.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"

namespace Script::Records {

namespace {

const std::string kPrefix = "Records.";

std::string RunKey(int slot, const char* field) { return kPrefix + "Run" + std::to_string(slot) + "." + field; }
std::string RecKey(int slot, const std::string& field) { return kPrefix + "Rec" + std::to_string(slot) + "." + field; }
// A stem rather than a full key: StoreRecording and ReadRecording append word indexes, "Bytes" and
// "Run" to it, so last-run slots and daily slots share one layout.
std::string RecBase(int slot) { return kPrefix + "Rec" + std::to_string(slot) + "."; }
std::string DailyRecBase(int slot) { return kPrefix + "DailyRec" + std::to_string(slot) + "."; }
std::string DailyKey(int k, const char* field) { return kPrefix + "DailyBest" + std::to_string(k) + "." + field; }

// Level decides and banked money only breaks a tie. Two equal results are not better than each
// other, so the one already kept stays.
bool Better(const DailyBest& a, const DailyBest& b) {
  if (a.level != b.level) return a.level > b.level;
  return a.banked > b.banked;
}

}  // namespace

RunRecords::RunRecords(Engine::Game& game) : _store(game.Store()) {}

RunRecords& RunRecords::Of(Engine::Game& game) { return game.State<RunRecords>(); }

int RunRecords::Read(const std::string& key) const { return _store.GetInt(key); }
void RunRecords::Write(const std::string& key, int value) { _store.SetInt(key, value); }

// Packs the date in decimal so that later dates compare greater: 5 March 2024 gives 2024 * 10000 +
// 3 * 100 + 5 = 20240305. tm_year counts from 1900 and tm_mon from 0, hence the offsets.
int RunRecords::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

// A negative stored count reads as 0, so the next run number is at least 1 and the slot arithmetic
// never goes negative.
int RunRecords::RunCount() const { return std::max(0, Read(kPrefix + "RunCount")); }

int RunRecords::Finish(const Recording& rec, int reopen, bool keepRecording) {
  // Figures reads the per-world counters for 1 to 8 only, so a world outside that range is counted
  // under the nearest end.
  const int world = std::clamp(rec.world, 1, 8);
  const bool won = rec.end.end == RunEnd::Won;
  int number = 0;
  // The old number is reused only while its slot still holds it. If the slot has passed to another
  // run, this one gets a new number and is counted again.
  if (reopen > 0 && Read(RunKey((reopen - 1) % kKeptRuns, "Number")) == reopen) {
    number = reopen;
  } else {
    number = RunCount() + 1;
    Write(kPrefix + "RunCount", number);
    Write(kPrefix + "Runs" + std::to_string(world), Read(kPrefix + "Runs" + std::to_string(world)) + 1);
  }
  // Outside the branch above on purpose: a run first told as a defeat was already counted as a
  // run, but its win is known only when it is told again.
  if (won) Write(kPrefix + "Wins" + std::to_string(world), Read(kPrefix + "Wins" + std::to_string(world)) + 1);

  // With 50 slots, run 51 lands in slot 0 and replaces run 1.
  const int slot = (number - 1) % kKeptRuns;
  Write(RunKey(slot, "Number"), number);
  Write(RunKey(slot, "Date"), rec.date);
  Write(RunKey(slot, "World"), world);
  // The store takes ints, so the 64-bit seed is split into two 32-bit halves; Runs joins them
  // again.
  Write(RunKey(slot, "SeedLo"), static_cast<int32_t>(static_cast<uint32_t>(rec.runSeed)));
  Write(RunKey(slot, "SeedHi"), static_cast<int32_t>(static_cast<uint32_t>(rec.runSeed >> 32)));
  Write(RunKey(slot, "End"), static_cast<int>(rec.end.end));
  Write(RunKey(slot, "Level"), rec.end.level);
  Write(RunKey(slot, "Turns"), rec.end.turns);
  Write(RunKey(slot, "Banked"), rec.end.banked);
  Write(RunKey(slot, "Daily"), rec.daily ? 1 : 0);

  if (rec.end.turns > Read(kPrefix + "LongestTurns")) {
    Write(kPrefix + "LongestTurns", rec.end.turns);
    Write(kPrefix + "LongestWorld", world);
  }
  // The list holds one result per date. A run told again replaces its own result even with a worse
  // one, while another run of that date must beat it.
  if (rec.daily) {
    std::vector<DailyBest> bests = Figures().dailyBests;
    DailyBest now{rec.date, world, rec.end.level, rec.end.banked, number};
    auto same = std::find_if(bests.begin(), bests.end(), [&](const DailyBest& d) { return d.date == now.date; });
    if (same == bests.end())
      bests.push_back(now);
    else if (same->run == number || Better(now, *same))
      *same = now;
    // Sorting comes before the cut, so the results dropped are the weakest. Stable order leaves
    // equal results as they stood.
    std::stable_sort(bests.begin(), bests.end(), Better);
    if (bests.size() > static_cast<size_t>(kKeptDailyBests)) bests.resize(kKeptDailyBests);
    for (size_t k = 0; k < bests.size(); ++k) {
      const int i = static_cast<int>(k);
      Write(DailyKey(i, "Date"), bests[k].date);
      Write(DailyKey(i, "World"), bests[k].world);
      Write(DailyKey(i, "Level"), bests[k].level);
      Write(DailyKey(i, "Banked"), bests[k].banked);
      Write(DailyKey(i, "Run"), bests[k].run);
    }
    Write(kPrefix + "DailyBests", static_cast<int>(bests.size()));
  }

  const std::vector<uint8_t> bytes = keepRecording ? rec.Encode() : std::vector<uint8_t>{};
  const int recSlot = (number - 1) % kKeptRecordings;
  // keepRecording is tested again because the empty buffer used when it is false would pass the
  // size limit.
  const bool kept = keepRecording && bytes.size() <= kMaxRecordingBytes;
  if (kept)
    StoreRecording(RecBase(recSlot), number, bytes);
  else if (Read(RecKey(recSlot, "Run")) == number)
    Write(RecKey(recSlot, "Run"), 0);  // an older take of this run is no longer its recording
  // A daily recording is kept twice, in the ring of last runs and in its day's slot, so it can
  // outlive the ring. If this take is not kept, a day slot still naming this run is cleared, since
  // it holds an earlier take.
  if (rec.daily && kept) {
    KeepDailyRecording(rec, number, bytes);
  } else if (const int daily = DailyRecordingOf(number); daily >= 0) {
    Write(DailyRecBase(daily) + "Run", 0);
  }
  return number;
}

// Picks the date's own slot if it has one, else the first empty slot, else the one with the oldest
// date. Date 0 marks an empty slot, so it never counts as found.
int RunRecords::DailyRecordingSlot(int date, bool& found) const {
  found = false;
  int empty = -1, oldest = -1;
  for (int k = 0; k < kKeptDailyRecordings; ++k) {
    const int at = Read(DailyRecBase(k) + "Date");
    if (at == date && date != 0) {
      found = true;
      return k;
    }
    if (at == 0) {
      if (empty < 0) empty = k;
    } else if (oldest < 0 || at < Read(DailyRecBase(oldest) + "Date")) {
      oldest = k;
    }
  }
  return empty >= 0 ? empty : oldest;
}

void RunRecords::KeepDailyRecording(const Recording& rec, int number, const std::vector<uint8_t>& bytes) {
  bool found = false;
  const int slot = DailyRecordingSlot(rec.date, found);
  if (slot < 0) return;
  const std::string base = DailyRecBase(slot);
  // Another run's recording gives way only to a better result. A slot whose Run is 0 has lost its
  // recording, and one with this run's number holds an earlier take; both are overwritten without
  // comparing.
  if (found && Read(base + "Run") != number && Read(base + "Run") != 0) {
    const DailyBest kept{rec.date, 0, Read(base + "Level"), Read(base + "Banked"), 0};
    if (!Better({rec.date, 0, rec.end.level, rec.end.banked, number}, kept)) return;
  }
  Write(base + "Date", rec.date);
  Write(base + "Level", rec.end.level);
  Write(base + "Banked", rec.end.banked);
  StoreRecording(base, number, bytes);
}

// Cleared slots have Run 0, so numbers below 1 are turned away before they could match one.
int RunRecords::DailyRecordingOf(int number) const {
  if (number <= 0) return -1;
  for (int k = 0; k < kKeptDailyRecordings; ++k)
    if (Read(DailyRecBase(k) + "Run") == number) return k;
  return -1;
}

// Checks only that a slot names the run; the bytes are not decoded here, so RecordingOf can still
// fail with a reason.
bool RunRecords::HasRecording(int number) const {
  return number > 0 && (Read(RecKey((number - 1) % kKeptRecordings, "Run")) == number || DailyRecordingOf(number) >= 0);
}

void RunRecords::StoreRecording(const std::string& base, int number, const std::vector<uint8_t>& bytes) {
  // Four bytes to a value of the store, little end first.
  const size_t words = (bytes.size() + 3) / 4;
  // Five bytes make two words, the second holding one byte with zeros above it. "Bytes" keeps the
  // true length, so ReadRecording drops that padding.
  for (size_t i = 0; i < words; ++i) {
    uint32_t w = 0;
    for (size_t b = 0; b < 4 && 4 * i + b < bytes.size(); ++b) w |= static_cast<uint32_t>(bytes[4 * i + b]) << (8 * b);
    Write(base + std::to_string(i), static_cast<int32_t>(w));
  }
  Write(base + "Bytes", static_cast<int>(bytes.size()));
  Write(base + "Run", number);
}

void RunRecords::CountPropUsed() { Write(kPrefix + "PropsUsed", Read(kPrefix + "PropsUsed") + 1); }
void RunRecords::CountVideoWatched() { Write(kPrefix + "Videos", Read(kPrefix + "Videos") + 1); }

std::vector<RunEntry> RunRecords::Runs() const {
  std::vector<RunEntry> out;
  const int count = RunCount();
  // Walks back over at most kKeptRuns numbers: with 60 runs, from 60 down to 11. A slot whose
  // stored number differs is skipped.
  for (int number = count; number > 0 && number > count - kKeptRuns; --number) {
    const int slot = (number - 1) % kKeptRuns;
    if (Read(RunKey(slot, "Number")) != number) continue;
    RunEntry e;
    e.number = number;
    e.date = Read(RunKey(slot, "Date"));
    e.world = Read(RunKey(slot, "World"));
    // Each half goes through uint32_t first; widening a negative int directly would fill the upper
    // 32 bits with ones.
    e.seed = static_cast<uint64_t>(static_cast<uint32_t>(Read(RunKey(slot, "SeedLo")))) |
             (static_cast<uint64_t>(static_cast<uint32_t>(Read(RunKey(slot, "SeedHi")))) << 32);
    const int end = Read(RunKey(slot, "End"));
    // A value outside the range 0 to 3 becomes None rather than an enum value made from bad data.
    e.end.end = end >= 0 && end <= 3 ? static_cast<RunEnd>(end) : RunEnd::None;
    e.end.level = Read(RunKey(slot, "Level"));
    e.end.turns = Read(RunKey(slot, "Turns"));
    e.end.banked = Read(RunKey(slot, "Banked"));
    e.daily = Read(RunKey(slot, "Daily")) != 0;
    e.hasRecording = HasRecording(number);
    out.push_back(e);
  }
  return out;
}

Lifetime RunRecords::Figures() const {
  Lifetime f;
  for (int w = 1; w <= 8; ++w) {
    f.runs.push_back(Read(kPrefix + "Runs" + std::to_string(w)));
    f.wins.push_back(Read(kPrefix + "Wins" + std::to_string(w)));
  }
  f.propsUsed = Read(kPrefix + "PropsUsed");
  f.videosWatched = Read(kPrefix + "Videos");
  f.longestTurns = Read(kPrefix + "LongestTurns");
  f.longestWorld = Read(kPrefix + "LongestWorld");
  // The stored count is limited to the slots that exist, so a bad value cannot make the loop read
  // beyond them.
  const int bests = std::clamp(Read(kPrefix + "DailyBests"), 0, kKeptDailyBests);
  for (int k = 0; k < bests; ++k)
    f.dailyBests.push_back({Read(DailyKey(k, "Date")), Read(DailyKey(k, "World")), Read(DailyKey(k, "Level")),
                            Read(DailyKey(k, "Banked")), Read(DailyKey(k, "Run"))});
  return f;
}

// The ring of last runs is tried first, then the daily slots, which may still hold a run the ring
// has dropped.
std::optional<Recording> RunRecords::RecordingOf(int number, std::string& why) const {
  const int slot = (number - 1) % kKeptRecordings;
  if (number > 0 && Read(RecKey(slot, "Run")) == number) return ReadRecording(RecBase(slot), why);
  if (const int daily = DailyRecordingOf(number); daily >= 0) return ReadRecording(DailyRecBase(daily), why);
  why = "the recording of this run is no longer kept";
  return std::nullopt;
}

std::optional<Recording> RunRecords::ReadRecording(const std::string& base, std::string& why) const {
  const int length = Read(base + "Bytes");
  // The length is checked before the buffer is allocated, so a bad value cannot ask for a negative
  // or huge size.
  if (length <= 0 || static_cast<size_t>(length) > kMaxRecordingBytes) {
    why = "the recording of this run is damaged";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t w = static_cast<uint32_t>(Read(base + std::to_string(i / 4)));
    for (size_t b = 0; b < 4 && i + b < bytes.size(); ++b) bytes[i + b] = static_cast<uint8_t>(w >> (8 * b));
  }
  return Recording::Decode(bytes, why);
}

std::string RunRecords::Export(int number, std::string& why) const {
  // A game with no save file of its own (tests, tools) has no data folder: nothing is written,
  // and certainly not into whatever folder it was started from.
  if (exportFolder.empty()) {
    why = "this game keeps no save file, so there is no folder to write the recording to";
    return {};
  }
  std::optional<Recording> rec = RecordingOf(number, why);
  if (!rec) return {};
  // The name carries the run number and the seed's text, so it takes the form run-12-<seed> plus
  // the extension.
  const std::string name =
      "run-" + std::to_string(number) + "-" + Run::RunSeed{rec->runSeed}.Text() + kRecordingExtension;
  if (!WriteRecordingFile(exportFolder, name, *rec, why)) return {};
  return name;
}

}  // namespace Script::Records
