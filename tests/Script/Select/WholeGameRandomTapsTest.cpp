// A player who taps anywhere at any moment through the whole game: the opening, the world
// select, the equipment screen, the loading screen, the fight with its panels and the sponsored
// clip of the desktop's rewarded videos. Nothing may crash, the save must stay inside what the
// game can read, and a new start from whatever the store holds at a frame must load.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Script::KeepFileMgr;

// The game as main() starts it: the desktop's rewarded videos, scene 0 first.
Engine::RewardedVideoLocalProvider* StartLikeTheApp(TestGame& t) {
  auto ads = std::make_unique<Engine::RewardedVideoLocalProvider>(t.game);
  ads->clipSeconds = 1.5f;
  Engine::RewardedVideoLocalProvider* provider = ads.get();
  t.game.SetRewardedVideo(std::move(ads));
  Scenes::RegisterAll(t.game);
  t.game.LoadScene(0);
  return provider;
}

void CollectButtons(Engine::SceneObject* o, std::vector<Engine::SceneObject*>& out) {
  if (!o->ActiveInHierarchy()) return;
  if (auto* b = o->GetComponent<Engine::Button>(); b && b->interactable) out.push_back(o);
  for (Engine::SceneObject* c : o->Children()) CollectButtons(c, out);
}

std::vector<Engine::SceneObject*> ShownButtons(Engine::Game& game) {
  std::vector<Engine::SceneObject*> out;
  for (Engine::Scene* s : {&game.ActiveScene(), &game.PersistentScene()})
    for (Engine::SceneObject* r : s->Roots()) CollectButtons(r, out);
  return out;
}

// A second start of the game on a copy of the store: it must reach the world select or, with a
// run in progress, the fight, without an error.
using Saved = std::map<std::string, int32_t, std::less<>>;

void NewStartLoads(const Saved& saved, const std::string& when) {
  SCOPED_TRACE("a new start " + when);
  TestGame t;
  for (const auto& [key, value] : saved) t.store.SetInt(key, value);
  bool resumes =
      KeepFileMgr::Of(t.game).GetWorldID() >= 1 && KeepFileMgr::Of(t.game).GetWorldID() <= KeepFileMgr::MaxWorld;
  ASSERT_NO_THROW({
    StartLikeTheApp(t);
    for (int i = 0; i < 40 && t.game.ActiveScene().Index() != 3; ++i) {
      t.runner.Step(6);
      if (t.game.ActiveScene().Index() == 1 && !resumes && !t.runner.Find("StartMove")) break;
      t.runner.ClickAt({270, 120});  // skips the clip, taps the loading screen; hits no button there
    }
    t.runner.Step(30);
  });
  EXPECT_EQ(t.game.ActiveScene().Index(), resumes ? 3 : 1);
}

class WholeGameRandomTaps : public ::testing::TestWithParam<uint32_t> {};

TEST_P(WholeGameRandomTaps, NothingBreaksAndEverySaveStartsAgain) {
  // The store at some frames, each started again once this game is over (one game at a time).
  std::vector<std::pair<int, Saved>> snapshots;
  std::set<int> scenesSeen;
  bool sawEquipment = false, sawClip = false;
  {
    TestGame t;
    t.game.Rand().Seed(GetParam());
    Engine::RewardedVideoLocalProvider* ads = StartLikeTheApp(t);
    Script::DAO::Dao dao(t.assets);
    const auto equipment = dao.GetEquipmentDatas();

    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<float> x(0, 540), y(0, 960), chance(0, 1);
    int nextSnapshot = 600;
    for (int frame = 0; frame < 60 * 600; ++frame) {  // ten minutes of play
      float c = chance(rng);
      if (c < 0.04f) {
        auto buttons = ShownButtons(t.game);
        if (!buttons.empty()) {
          Engine::SceneObject* b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng)];
          t.runner.ClickAt(t.game.WindowRectOf(*b).Center());
          continue;
        }
      }
      if (c < 0.07f) {
        t.runner.ClickAt({x(rng), y(rng)});
        continue;
      }
      if (c < 0.075f) t.game.QueueKey();
      t.runner.Step();

      int index = t.game.ActiveScene().Index();
      ASSERT_TRUE(index >= 1 && index <= 4) << "frame " << frame;
      scenesSeen.insert(index);
      if (Engine::SceneObject* screen = t.runner.Find("EquipmentBar"); index == 1 && screen && screen->ActiveSelf())
        sawEquipment = true;
      if (ads->Overlay()) sawClip = true;
      ASSERT_GE(KeepFileMgr::Of(t.game).GetWorldMoney(), 0) << "frame " << frame;
      int maxWorld = KeepFileMgr::Of(t.game).GetNowMaxWorld();
      ASSERT_TRUE(maxWorld >= 0 && maxWorld <= KeepFileMgr::MaxWorld) << "frame " << frame;
      int world = KeepFileMgr::Of(t.game).GetWorldID();
      ASSERT_TRUE(world >= 0 && world <= KeepFileMgr::MaxWorld) << "frame " << frame;
      auto levels = KeepFileMgr::Of(t.game).GetEquipmentGrade(static_cast<int>(equipment.size()));
      for (size_t i = 0; i < equipment.size(); ++i)
        ASSERT_TRUE(levels[i] >= 0 && levels[i] < static_cast<int>(equipment[i]->parameterList.size()))
            << "equipment " << i << " at frame " << frame;

      if (frame >= nextSnapshot) {
        snapshots.emplace_back(frame, t.store.Entries());
        nextSnapshot += 1500 + static_cast<int>(rng() % 600);
      }
    }
  }
  // The taps went through the screens between fights and into fights.
  // The history screen (4) is reached by some seeds only: the others are every seed's.
  for (int scene : {1, 2, 3}) EXPECT_TRUE(scenesSeen.count(scene)) << "scene " << scene << " never seen";
  EXPECT_TRUE(sawEquipment);
  EXPECT_TRUE(sawClip);
  for (const auto& [frame, saved] : snapshots) NewStartLoads(saved, "from the store at frame " + std::to_string(frame));
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameRandomTaps, ::testing::Values(11u, 12u, 13u));

}  // namespace
