// DailyRun: the run of the day. Every player meets the same run on one day (UTC): a seed made
// from the date, a world of the day and equipment levels of the day (not the player's own). The
// first daily run begun on a day is its one scored attempt; the most levels it beats is kept for
// that day.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace Script {
class KeepFile;
}

namespace Script::Run {

// The world of a day, 1 to worldCount.
int DailyWorld(int64_t day, int worldCount);
// The equipment levels of a day: for equipment i, 0 to levelCounts[i] (its number of levels).
std::vector<int> DailyEquipment(int64_t day, const std::vector<int>& levelCounts);
// The equipment levels the run that starts now (or is taken up now) plays with: the day's for a
// daily run, else the player's.
std::vector<int> RunEquipment(KeepFile& save, const std::vector<int>& levelCounts);

// Whether the day's scored attempt has been begun already.
bool DailyBegun(KeepFile& save, int64_t day);
// The next run that starts afresh is the day's daily run (and its scored attempt).
void BeginDaily(KeepFile& save, int64_t day);
// A run has ended (or fallen) having beaten `levels` levels: a daily run keeps its best.
void NoteRunEnd(KeepFile& save, int levels);

}  // namespace Script::Run
