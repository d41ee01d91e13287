// Fight figures of the rules alone: a frame of the fight while the marker moves and the fighter
// attacks, one whole turn, and building the fight scene from its records. None of them draws or
// rasterises a picture; the frame as the player sees it is measured by ringfight_feel.
#include <benchmark/benchmark.h>

#include <memory>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Tools/TestKit/TestGame.h"

namespace {

// World 1's attack slots sit four apart, so a move of 4 always ends in an attack.
constexpr int kToNextAttack = 4;

struct Fight : TestGame {
  Fight() {
    Scenes::RegisterAll(game);
    Start();
  }
  void Start() {
    Script::KeepFileMgr::Of(game).IsReadFile = false;
    Script::KeepFileMgr::Of(game).SetWorld(1);
    game.LoadScene(3);
    runner.Step(2);
  }
  bool ButtonShown() {
    Engine::SceneObject* b = runner.Find("MoveTableButton");
    return b && b->ActiveInHierarchy();
  }
  // A fresh fight when this one cannot go on (the fighter fell, the world was won).
  void KeepGoing() {
    Script::Player* p = Script::FightContext::Of(game.ActiveScene()).player.Get();
    if (!p || p->Attribute() <= 0 || !ButtonShown()) Start();
  }
  void Press() {
    game.Rand().PushInt(kToNextAttack);
    runner.Click("MoveTableButton");
  }
};

void BM_FightFrameMovingAndAttacking_RulesOnlyNoDrawing(benchmark::State& state) {
  Fight f;
  int idle = 0;
  for (auto _ : state) {
    if (f.ButtonShown()) {
      state.PauseTiming();
      f.KeepGoing();
      f.Press();
      state.ResumeTiming();
    }
    f.runner.Step();
    if (f.ButtonShown()) ++idle;
    if (idle > 120) {  // nothing moving for two seconds: start again
      state.PauseTiming();
      f.Start();
      idle = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FightFrameMovingAndAttacking_RulesOnlyNoDrawing);

void BM_CompleteTurn_RulesOnlyNoDrawing(benchmark::State& state) {
  Fight f;
  int frames = 0, turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.KeepGoing();
    state.ResumeTiming();
    f.Press();  // the click's frame is part of the turn
    uint64_t before = f.game.FrameCount();
    f.runner.RunUntil([&] { return f.ButtonShown(); }, 30);
    frames += static_cast<int>(f.game.FrameCount() - before) + 1;
    ++turns;
  }
  state.counters["frames_per_turn"] = turns ? static_cast<double>(frames) / turns : 0;
}
BENCHMARK(BM_CompleteTurn_RulesOnlyNoDrawing)->Unit(benchmark::kMicrosecond);

void BM_BuildFightScene_NoPictureRasterisation(benchmark::State& state) {
  for (auto _ : state) {
    // A new asset store each time: records read and parsed again, templates registered again.
    auto fight = std::make_unique<Fight>();
    benchmark::DoNotOptimize(fight.get());
    state.PauseTiming();
    fight.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildFightScene_NoPictureRasterisation)->Unit(benchmark::kMillisecond);

}  // namespace
