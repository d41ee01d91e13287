// Two games in one process know nothing of each other: each has its own save, its own dice, its
// own ad manager and its own hand-over from the world select to the fight. Two seeded games
// played turn about, a frame of one then a frame of the other, play exactly as each played alone.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/RewardedVideoScriptedProvider.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

void CollectButtons(Engine::SceneObject* o, std::vector<Engine::SceneObject*>& out) {
  if (!o->ActiveInHierarchy()) return;
  if (auto* b = o->GetComponent<Engine::Button>(); b && b->interactable) out.push_back(o);
  for (Engine::SceneObject* c : o->Children()) CollectButtons(c, out);
}

// A game as the app starts it, with its dice seeded, played by a player who taps one of the
// buttons on screen (or the loading screen) every few frames, chosen by dice of the player's own.
// What it saw and what the save held after every tap is its trace.
struct SeededGame {
  explicit SeededGame(uint64_t seed) : taps(static_cast<uint32_t>(seed)) {
    t.game.Rand().Seed(seed);
    auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(t.game);
    ads->autoScript = Engine::RewardedVideoScriptedProvider::Auto::Reward;
    t.game.SetRewardedVideo(std::move(ads));
    Scenes::RegisterAll(t.game);
    t.game.LoadScene(Script::StartScene);
  }

  // A frame, and every few frames a tap.
  void Frame() {
    t.runner.Step();
    if (++frames % 6 != 0) return;
    std::string line = "scene " + std::to_string(t.game.ActiveScene().Index());
    if (t.game.ActiveScene().Index() == Script::LoadingScene) {
      t.runner.ClickAt({270, 480});
    } else {
      std::vector<Engine::SceneObject*> buttons;
      for (Engine::Scene* s : {&t.game.ActiveScene(), &t.game.PersistentScene()})
        for (Engine::SceneObject* r : s->Roots()) CollectButtons(r, buttons);
      // Mostly the way on: into a world, and the move button in the fight.
      for (Engine::SceneObject* b : buttons)
        if ((b->name == "MoveTableButton" || b->name == "EnterButton") && taps() % 4 != 0) buttons = {b};
      if (!buttons.empty()) {
        Engine::SceneObject* chosen = buttons[taps() % buttons.size()];
        line += " taps " + chosen->name;
        t.game.Tap(*chosen);
      }
    }
    line += " resumes " + std::to_string(Script::KeepFileMgr::Of(t.game).IsReadFile);
    for (const auto& [key, value] : t.store.Entries()) line += " " + key + "=" + std::to_string(value);
    trace.push_back(std::move(line));
  }

  TestGame t;
  std::mt19937 taps;
  int frames = 0;
  std::vector<std::string> trace;
};

constexpr int kFrames = 3600;  // a minute of play: the world select, loading screens and fights

std::vector<std::string> PlayedAlone(uint64_t seed) {
  SeededGame g(seed);
  for (int i = 0; i < kFrames; ++i) g.Frame();
  return g.trace;
}

TEST(TwoGames, PlayedTurnAboutEachPlaysAsItDidAlone) {
  const std::vector<std::string> aloneA = PlayedAlone(11), aloneB = PlayedAlone(29);
  ASSERT_NE(aloneA, aloneB) << "two seeds that play alike would hide a game that reads the other's state";

  SeededGame a(11), b(29);
  for (int i = 0; i < kFrames; ++i) {
    a.Frame();
    b.Frame();
  }
  EXPECT_EQ(a.trace, aloneA);
  EXPECT_EQ(b.trace, aloneB);
  // The fights were reached, so the fight's rules (its dice, its save, its ads) were played too.
  auto reachedFight = [](const std::vector<std::string>& trace) {
    for (const std::string& line : trace)
      if (line.rfind("scene 3", 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(reachedFight(aloneA));
  EXPECT_TRUE(reachedFight(aloneB));
}

}  // namespace
