/*
 * Plays a recorded run again without a screen and tells whether it ends as recorded. PlayRecording
 * first checks the recording, then builds a new game with an in-memory store, prepares the save,
 * hands over the recording and steps frames until the fight sets playbackResult.done. The report
 * it returns carries both ends, and Text() words them.
 */
#include "Tools/Sim/Replay.h"

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/RewardedVideoScriptedProvider.h"

namespace Tools::Sim {

namespace {
// Frames played past the recording's end before the replay gives up on reaching one.
constexpr uint32_t kSpareFrames = 2 * 60 * 60;
}  // namespace

std::string ReplayReport::Text() const {
  if (!played) return "replay refused: " + problem + "\n";
  std::string out = "recorded: " + recorded.Describe() + "\n";
  out += "replayed: " + result.reached.Describe() + "\n";
  if (result.matches) return out + "the replay matches the recorded end\n";
  return out + "the replay does NOT match the recorded end" + (result.problem.empty() ? "" : ": " + result.problem) +
         "\n";
}

ReplayReport PlayRecording(Engine::AssetStore& assets, const Script::Records::Recording& recording) {
  ReplayReport report;
  report.recorded = recording.end;
  // A replay on other data would drift from the recorded run, so a mismatch would prove nothing.
  if (recording.dataHash != assets.RecordsHash()) {
    report.problem = "the recording was made with other records than these (" +
                     Script::Records::SeedText(recording.dataHash) + ", these are " +
                     Script::Records::SeedText(assets.RecordsHash()) + ")";
    return report;
  }
  if (recording.world < 1 || recording.world > Script::KeepFile::MaxWorld) {
    report.problem = "the recording names no world of the game (" + std::to_string(recording.world) + ")";
    return report;
  }
  if (recording.cut) {
    report.problem = "the run was longer than its recording kept";
    return report;
  }
  // The store and the media are declared before the game, so they are destroyed after it.
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game(assets, store, media);
  media.SetGame(&game);
  game.SetRewardedVideo(std::make_unique<Engine::RewardedVideoScriptedProvider>(game));
  Scenes::RegisterAll(game);
  Script::KeepFile& keep = Script::KeepFileMgr::Of(game);
  keep.SetNowMaxWorld(recording.world);
  // The position in the vector is the equipment's index, the element its grade.
  for (size_t i = 0; i < recording.equipment.size(); ++i)
    keep.SetEquipmentGrade(recording.equipment[i], static_cast<int>(i));
  keep.StartNewRun(recording.world);
  keep.IsReadFile = false;
  Scenes::AddADMgr(game.PersistentScene(), -1);
  Script::Records::RunRecords& records = Script::Records::RunRecords::Of(game);
  // Set before LoadScene, so the recording is already there when the fight scene starts.
  records.playback = recording;
  game.LoadScene(Script::FightScene);
  // The sum is made in 64 bits so it cannot wrap: 1000 recorded frames give a limit of 8200.
  const uint64_t limit = static_cast<uint64_t>(recording.end.frames) + kSpareFrames;
  for (uint64_t f = 0; f < limit && !records.playbackResult.done; ++f) game.Frame(Engine::FixedStepLoop::kStep);
  report.played = true;
  report.result = records.playbackResult;
  // A run that hits the limit still counts as played, so Text() gives this problem on its mismatch
  // line, not as a refusal.
  if (!report.result.done) report.result.problem = "the replay came to no end";
  return report;
}

}  // namespace Tools::Sim
