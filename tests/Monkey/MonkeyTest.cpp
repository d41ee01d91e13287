// A monkey on the whole game: from scene 0 on, taps at random on what is shown and anywhere on
// the screen, long presses, keys, through the opening, the world select, the equipment screen,
// the loading screen and the fight with all its panels, while the rewarded-video service loads,
// fails, pays, skips and closes at random moments (some events twice, some on an ad already
// done). Nothing may throw, the sanitizer build must stay silent, a turn may never stall with no
// panel waiting for the player, and every content the store takes on, at whatever frame, must
// start the game again without an error.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/RewardedVideoAd.h"
#include "Engine/RewardedVideoScriptedProvider.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Saved = std::map<std::string, int32_t, std::less<>>;
using Provider = Engine::RewardedVideoScriptedProvider;

constexpr int kFramesPerSeed = 50'000;  // 14 minutes of play; four seeds make 200,000 frames
// Game time a turn may spend away from the player's input with nothing open that waits for a
// tap: far beyond the longest chain of walks, rolls and hits the game has.
constexpr double kStalledSeconds = 90;

Provider& StartLikeTheApp(TestGame& t) {
  auto ads = std::make_unique<Provider>(t.game);
  Provider& provider = *ads;
  t.game.SetRewardedVideo(std::move(ads));
  Scenes::RegisterAll(t.game);
  t.game.LoadScene(0);
  return provider;
}

void CollectTappable(Engine::SceneObject* o, std::vector<Engine::SceneObject*>& out) {
  if (!o->ActiveInHierarchy()) return;
  if (o->TakesPointer()) out.push_back(o);
  for (Engine::SceneObject* c : o->Children()) CollectTappable(c, out);
}

// Whether the fight waits for the player: a panel of its own or a video on screen.
bool SomethingWaitsForTheTap(Engine::Scene& scene, const Provider& ads) {
  if (ads.Showing() && ads.Showing()->IsShowing()) return true;
  if (auto* shop = scene.FindComponent<Script::Prop::ShowPropBar>(); shop && shop->IsActive()) return true;
  if (auto* options = scene.FindComponent<Script::OptionsUIMgr>()) {
    for (Engine::SceneObject* panel : {options->loseAndSetuppanel.Get(), options->winPanel.Get()})
      if (panel && panel->ActiveInHierarchy()) return true;
    if (options->Leaving()) return true;
  }
  return false;
}

// The service at a random moment: the ad being loaded loads or fails; the one on show pays,
// is skipped, fails or closes; now and then an event comes twice or for an ad long done.
void ServiceEvent(Provider& ads, std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, 9);
  if (ads.Loading() && !ads.Loading()->IsLoaded() && pick(rng) < 6) {
    if (pick(rng) < 8)
      ads.FinishLoad();
    else
      ads.FailLoad(40000 + pick(rng), "no fill");
    return;
  }
  if (!ads.Showing()) return;
  switch (pick(rng)) {
    case 0:
    case 1:
    case 2:
    case 3:  // watched to the end
      ads.Shown();
      ads.RewardVerified(true);
      ads.Complete();
      ads.Closed();
      break;
    case 4:  // skipped
      ads.Shown();
      ads.Skipped();
      ads.Closed();
      break;
    case 5:
      ads.VideoError();
      break;
    case 6:
      ads.RewardVerified(pick(rng) < 5);
      break;  // a payout alone, maybe again
    case 7:
      ads.Closed();
      break;
    case 8:
      ads.Clicked();
      break;
    default:
      ads.Shown();
      break;
  }
}

// A second start of the game on a copy of the store: scene 0, the opening, the world select or,
// with a run stored, the loading screen and the fight; it must get there without an error.
void NewStartLoads(const Saved& saved, const std::string& when) {
  SCOPED_TRACE("a new start " + when);
  TestGame t;
  for (const auto& [key, value] : saved) t.store.SetInt(key, value);
  const int world = Script::KeepFileMgr::Of(t.game).GetWorldID();
  const bool resumes = world >= 1 && world <= Script::KeepFileMgr::MaxWorld;
  Script::KeepFileMgr::Of(t.game).IsReadFile = false;
  ASSERT_NO_THROW({
    StartLikeTheApp(t);
    for (int i = 0; i < 40 && t.game.ActiveScene().Index() != 3; ++i) {
      t.runner.Step(6);
      if (t.game.ActiveScene().Index() == 1 && !resumes && !t.runner.Find("StartMove")) break;
      t.runner.ClickAt({270, 120});  // skips the clip, taps the loading screen; no button there
    }
    t.runner.Step(30);
  });
  EXPECT_EQ(t.game.ActiveScene().Index(), resumes ? 3 : 1);
}

class Monkey : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Monkey, NothingBreaksNoTurnStallsAndEverySaveStartsAgain) {
  std::vector<std::pair<int, Saved>> saves;  // each new content of the store, with its frame
  std::set<int> scenes;
  int payouts = 0;
  {
    TestGame t;
    t.game.Rand().Seed(GetParam());
    Script::KeepFileMgr::Of(t.game).IsReadFile = false;
    Provider& ads = StartLikeTheApp(t);
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<float> x(0, 540), y(0, 960), chance(0, 1);
    int holding = 0;  // frames left of a long press
    double awaySince = -1;
    Saved last;
    for (int frame = 0; frame < kFramesPerSeed; ++frame) {
      const float c = chance(rng);
      if (holding > 0) {
        if (--holding == 0) t.game.QueuePointer(Engine::PointerPhase::Released, {x(rng), y(rng)});
      } else if (c < 0.05f) {
        std::vector<Engine::SceneObject*> tappable;
        for (Engine::Scene* s : {&t.game.ActiveScene(), &t.game.PersistentScene()})
          for (Engine::SceneObject* r : s->Roots()) CollectTappable(r, tappable);
        if (!tappable.empty()) {
          Engine::SceneObject* o = tappable[std::uniform_int_distribution<size_t>(0, tappable.size() - 1)(rng)];
          Engine::Vec2 at = t.game.WindowRectOf(*o).Center();
          t.game.QueuePointer(Engine::PointerPhase::Pressed, at);
          t.game.QueuePointer(Engine::PointerPhase::Released, at);
        }
      } else if (c < 0.07f) {
        Engine::Vec2 at{x(rng), y(rng)};
        t.game.QueuePointer(Engine::PointerPhase::Pressed, at);
        t.game.QueuePointer(Engine::PointerPhase::Released, at);
      } else if (c < 0.075f) {
        t.game.QueuePointer(Engine::PointerPhase::Pressed, {x(rng), y(rng)});
        holding = 20 + static_cast<int>(rng() % 60);  // long enough for an explanation
      } else if (c < 0.078f) {
        t.game.QueueKey();
      }
      if (chance(rng) < 0.03f) {
        const bool wasShowing = ads.Showing() && ads.Showing()->IsShowing();
        ServiceEvent(ads, rng);
        if (wasShowing) ++payouts;
      }
      ASSERT_NO_THROW(t.runner.Step()) << "frame " << frame;

      Engine::Scene& scene = t.game.ActiveScene();
      scenes.insert(scene.Index());
      if (auto* enemyBar = scene.FindComponent<Script::EnemyBar>();
          enemyBar && enemyBar->Phase() != Script::TurnPhase::PlayerInput && !SomethingWaitsForTheTap(scene, ads)) {
        if (awaySince < 0) awaySince = t.game.Time();
        ASSERT_LT(t.game.Time() - awaySince, kStalledSeconds)
            << "the turn stalled in phase " << Script::TurnPhaseName(enemyBar->Phase()) << " at frame " << frame;
      } else {
        awaySince = -1;
      }
      if (t.store.Entries() != last) {
        last = t.store.Entries();
        saves.emplace_back(frame, last);
      }
    }
  }
  EXPECT_EQ(scenes, (std::set<int>{1, 2, 3, 4})) << "the monkey never went everywhere";
  EXPECT_GT(payouts, 0);
  // Every content the store took on; the same content is started once.
  std::set<Saved> started;
  for (const auto& [frame, saved] : saves)
    if (started.insert(saved).second) NewStartLoads(saved, "from the store after frame " + std::to_string(frame));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(101u, 202u, 303u, 404u));

}  // namespace
