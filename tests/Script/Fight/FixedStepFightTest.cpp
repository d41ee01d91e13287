// A seeded fight plays the same on the headless runner and through the window's step loop: the
// same taps at the same rule steps end in the same state, though the loop is fed by a jittery
// presentation clock with a stall in it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"

namespace {

constexpr uint64_t kSeed = 42;
constexpr int kSteps = 60 * 90;

// One fight scene; the asset store is shared so both runs' draw lists name the same pictures.
struct Fight {
  explicit Fight(Engine::AssetStore& assets) : game(assets, store, media) {
    media.SetGame(&game);
    Script::KeepFileMgr::Of(game).IsReadFile = false;
    game.Rand().Seed(kSeed);
    Script::KeepFileMgr::Of(game).SetWorld(1);
    Scenes::RegisterAll(game);
    game.LoadScene(Script::FightScene);
  }
  Engine::SceneObject* MoveButton() {
    Engine::SceneObject* b = game.ActiveScene().FindDeep("MoveTableButton");
    return b && b->ActiveInHierarchy() ? b : nullptr;
  }
  void Tap(Engine::Vec2 at) {
    game.QueuePointer(Engine::PointerPhase::Pressed, at);
    game.QueuePointer(Engine::PointerPhase::Released, at);
  }

  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game;
};

struct Outcome {
  uint64_t frames = 0;
  double time = 0;
  int money = 0, attribute = 0, marker = 0;
  std::map<std::string, int32_t, std::less<>> save;
  std::vector<std::pair<std::string, uint64_t>> sounds;
  Engine::DrawList screen;
};

Outcome Record(Fight& f) {
  Outcome o;
  o.frames = f.game.FrameCount();
  o.time = f.game.Time();
  if (Script::Player* p = Script::FightContext::Of(f.game.ActiveScene()).player.Get()) {
    o.money = p->Money();
    o.attribute = p->Attribute();
  }
  if (auto* r = f.game.ActiveScene().FindComponent<Script::MoveTable::Rucksack>()) o.marker = r->NowPosition();
  o.save = f.store.Entries();
  for (auto& s : f.media.sounds) o.sounds.emplace_back(s.path, s.frame);
  f.game.BuildDrawList(o.screen);
  return o;
}

TEST(FixedStepFight, SameTapsAtTheSameStepsEndTheSameHeadlessAndThroughTheWindowLoop) {
  Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);

  // Headless: tap the move button a varying while after it comes back, and now and then anywhere
  // (panels that wait for the player); note where and at which step. The window's loop may end a
  // few steps past kSteps (it takes what is due): keep an outcome for each of those.
  std::map<uint64_t, Engine::Vec2> taps;
  int moves = 0;
  std::map<uint64_t, Outcome> headless;
  {
    Fight f(assets);
    Engine::HeadlessRunner runner(f.game);
    std::mt19937 rng(5);
    int shownFor = 0, waitFor = 0;
    for (int i = 0; i < kSteps + Engine::FixedStepLoop::kMaxStepsPerAdvance; ++i) {
      Engine::SceneObject* button = f.MoveButton();
      shownFor = button ? shownFor + 1 : 0;
      if (shownFor == 1) waitFor = std::uniform_int_distribution<int>(1, 40)(rng);
      std::optional<Engine::Vec2> at;
      if (button && shownFor == waitFor) {
        at = f.game.WindowRectOf(*button).Center();
        ++moves;
      } else if (std::uniform_int_distribution<int>(0, 30)(rng) == 0) {
        at = Engine::Vec2{std::uniform_real_distribution<float>(0, 540)(rng),
                          std::uniform_real_distribution<float>(0, 960)(rng)};
      }
      if (at) {
        f.Tap(*at);
        taps[f.game.FrameCount() + 1] = *at;
      }
      runner.Step();
      if (f.game.FrameCount() >= kSteps) headless[f.game.FrameCount()] = Record(f);
    }
  }
  ASSERT_GE(moves, 12) << "the fight went through several turns";

  // The window's loop: frames presented at 5 to 40 ms, a 0.5 s stall; the same taps at the same steps.
  Outcome windowed;
  {
    Fight f(assets);
    Engine::FixedStepLoop loop;
    std::mt19937 rng(11);
    double now = 500;
    bool stalled = false;
    auto beforeStep = [&] {
      if (auto it = taps.find(f.game.FrameCount() + 1); it != taps.end()) f.Tap(it->second);
    };
    while (loop.Steps() < kSteps) {
      loop.Advance(f.game, now, beforeStep);
      if (!stalled && loop.Steps() > kSteps / 3) {
        stalled = true;
        now += 0.5;
      } else {
        now += std::uniform_real_distribution<double>(0.005, 0.040)(rng);
      }
    }
    EXPECT_EQ(loop.DroppedSeconds(), 0);
    windowed = Record(f);
  }

  ASSERT_TRUE(headless.count(windowed.frames));
  const Outcome& same = headless[windowed.frames];
  EXPECT_EQ(windowed.time, same.time);
  EXPECT_EQ(windowed.money, same.money);
  EXPECT_EQ(windowed.attribute, same.attribute);
  EXPECT_EQ(windowed.marker, same.marker);
  EXPECT_EQ(windowed.save, same.save);
  EXPECT_EQ(windowed.sounds, same.sounds);
  EXPECT_TRUE(windowed.screen == same.screen) << "the last frames differ";
}

}  // namespace
