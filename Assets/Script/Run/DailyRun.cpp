/*
 * Derives a day's world and equipment by hashing the day number, so the same day and counts give
 * the same answer without storing it. BeginDaily leaves the seed and day in the save for the next
 * run, RunEquipment picks whose levels that run uses, and NoteRunEnd records its result. The save
 * holds days as day + 1.
 */
#include "Assets/Script/Run/DailyRun.h"

#include <algorithm>

#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Engine/Random.h"

namespace Script::Run {

namespace {

uint64_t Mix(uint64_t x) { return Engine::SplitMix64(x); }

}  // namespace

int DailyWorld(int64_t day, int worldCount) {
  if (worldCount < 1) return 1;
  // The remainder runs from 0 to worldCount - 1, so the result is 1 to worldCount.
  return 1 + static_cast<int>(Mix(static_cast<uint64_t>(day) ^ 0x57'0D1Dull) % static_cast<uint64_t>(worldCount));
}

std::vector<int> DailyEquipment(int64_t day, const std::vector<int>& levelCounts) {
  std::vector<int> levels;
  for (size_t i = 0; i < levelCounts.size(); ++i) {
    const uint64_t top = static_cast<uint64_t>(std::max(levelCounts[i], 0));
    // Shifting the day by 8 leaves the low byte to the index, so each item gets its own hash
    // input. A count of 3 gives levels 0 to 3.
    levels.push_back(static_cast<int>(Mix((static_cast<uint64_t>(day) << 8) ^ i ^ 0xE0'0000ull) % (top + 1)));
  }
  return levels;
}

std::vector<int> RunEquipment(KeepFile& save, const std::vector<int>& levelCounts) {
  std::optional<int64_t> day = save.givenDailyDay;
  // A run taken up from the save uses its own stored day, not the one given for a fresh run.
  if (save.IsReadFile) day = save.GetRunDaily() > 0 ? std::optional<int64_t>(save.GetRunDaily() - 1) : std::nullopt;
  if (day) return DailyEquipment(*day, levelCounts);
  return save.GetEquipmentGrade(static_cast<int>(levelCounts.size()));
}

bool DailyBegun(KeepFile& save, int64_t day) { return save.GetDailyLast() == day + 1; }

void BeginDaily(KeepFile& save, int64_t day) {
  save.givenSeed = DailySeed(day).value;
  save.givenDailyDay = day;
  save.SetDailyLast(static_cast<int>(day + 1));
}

void NoteRunEnd(KeepFile& save, int levels) {
  const int daily = save.GetRunDaily();
  if (daily <= 0) return;
  const int64_t day = daily - 1;
  const std::optional<int> best = save.GetDailyBest(day);
  if (!best || levels > *best) save.SetDailyBest(day, levels);
}

}  // namespace Script::Run
