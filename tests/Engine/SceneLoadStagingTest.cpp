// Background scene loads built in parts: one part a frame, creation callbacks held until the
// activation, a load at once running every part, and a part that throws dropping the load.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Tools/TestKit/TestGame.h"

namespace {

// OnCreate uses log without a null check, so the builder must fill it in after AddComponent and
// before the callback runs. Holding creation back until the activation leaves room for that.
struct Created : Engine::Component {
  std::vector<std::string>* log = nullptr;
  void OnCreate() override { log->push_back("created " + Object().name); }
};

// The builder holds the log by reference, so the vector must outlive the load. Each pass of the
// loop is one part, and the co_await between passes hands the frame back.
Engine::StagedSceneBuilder ThreeParts(std::vector<std::string>& log) {
  return [&log](Engine::Scene& s, Engine::SceneBuildProgress& p) -> Engine::Sequence {
    for (int part = 1; part <= 3; ++part) {
      s.CreateObject("Part" + std::to_string(part))->AddComponent<Created>()->log = &log;
      log.push_back("built " + std::to_string(part));
      p.built = part / 3.0f;
      // No wait follows the last part, so the sequence ends in the same frame that builds Part3.
      if (part < 3) co_await Engine::NextFrame{};
    }
  };
}

TEST(SceneLoadStaging, OnePartAFrameAndCreationOnlyAtActivation) {
  TestGame t;
  std::vector<std::string> log;
  t.game.RegisterStagedScene(1, ThreeParts(log));
  t.Load([](Engine::Scene& s) { s.CreateObject("First"); });
  auto op = t.game.LoadSceneAsync(1);
  op->activationAllowed = false;
  std::vector<float> progress;
  for (int frame = 0; frame < 5; ++frame) {
    t.runner.Step();
    progress.push_back(op->Progress());
  }
  // The first frame builds nothing yet. After that the value is 0.9 times p.built: 1/3 gives 0.3,
  // 2/3 gives 0.6 and 1 gives 0.9, where it stays until activation is allowed.
  EXPECT_EQ(progress, (std::vector<float>{0, 0.3f, 0.6f, 0.9f, 0.9f}));
  EXPECT_EQ(log, (std::vector<std::string>{"built 1", "built 2", "built 3"}));
  EXPECT_EQ(t.game.ActiveScene().Index(), 0);
  op->activationAllowed = true;
  t.runner.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(t.game.ActiveScene().Index(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"built 1", "built 2", "built 3", "created Part1", "created Part2",
                                           "created Part3"}));
}

TEST(SceneLoadStaging, ALoadAtOnceRunsEveryPart) {
  TestGame t;
  std::vector<std::string> log;
  t.game.RegisterStagedScene(1, ThreeParts(log));
  // No frame is stepped here, so the NextFrame waits inside the builder must not hold up the load.
  t.game.LoadScene(1);
  EXPECT_NE(t.game.ActiveScene().Find("Part3"), nullptr);
  EXPECT_EQ(log.back(), "created Part3");
}

TEST(SceneLoadStaging, APartThatThrowsDropsTheLoadAndTheCurrentSceneStays) {
  TestGame t;
  t.game.RegisterStagedScene(1, [](Engine::Scene& s, Engine::SceneBuildProgress&) -> Engine::Sequence {
    s.CreateObject("Half");
    co_await Engine::NextFrame{};
    throw std::runtime_error("broken record");
  });
  t.Load([](Engine::Scene& s) { s.CreateObject("First"); });
  auto op = t.game.LoadSceneAsync(1);
  // These two frames pass quietly: the first builds nothing, the second makes "Half" and waits.
  // The third reaches the throw, which comes out of Step itself.
  t.runner.Step(2);
  EXPECT_THROW(t.runner.Step(), std::runtime_error);
  // Further frames must not throw again, so the failed load is not retried.
  t.runner.Step(3);
  EXPECT_FALSE(op->IsDone());
  EXPECT_NE(t.game.ActiveScene().Find("First"), nullptr);
}

}  // namespace
