// What a waiting sequence meets when its scene goes: it never resumes, and by the time its frame
// is destroyed (its locals' destructors run) its objects are destroyed and may already be freed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Ref.h"
#include "Engine/Sequence.h"
#include "Tools/TestKit/TestGame.h"

namespace {

bool g_holderFreed = false;

struct Holder : Engine::Component {
  ~Holder() override { g_holderFreed = true; }
};

// What a local of the sequence saw when its frame was destroyed.
struct Seen {
  bool destroyed = false;
  bool refNull = false;
  bool holderFreed = false;
  int resumed = 0;
};

struct Guard {
  Engine::Ref<Holder> holder;
  Seen* seen;
  ~Guard() {
    seen->destroyed = true;
    seen->refNull = !holder;
    seen->holderFreed = g_holderFreed;
  }
};

Engine::Sequence WaitsLong(Engine::Ref<Holder> holder, Seen* seen) {
  Guard guard{holder, seen};
  for (;;) {
    co_await Engine::Wait{100};
    ++seen->resumed;
  }
}

enum class Teardown { SceneChange, GameEnd };
struct Case {
  std::string name;
  bool ownedByHolder;  // started by the component, or on the scene's scheduler with no owner
  Teardown teardown;
  bool freedFirst;  // the holder's memory is gone before the frame is destroyed
};

TEST(SequenceTeardown, NoResumeAndRefsReadNullWhenTheFrameGoes) {
  const Case cases[] = {
      {"owned, scene change", true, Teardown::SceneChange, false},
      {"owned, game end", true, Teardown::GameEnd, false},
      {"unowned, scene change", false, Teardown::SceneChange, true},
      {"unowned, game end", false, Teardown::GameEnd, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_holderFreed = false;
    Seen seen;
    {
      auto t = std::make_unique<TestGame>();
      Engine::Scene& scene = t->Load([](Engine::Scene& s) { s.CreateObject("H")->AddComponent<Holder>(); });
      t->game.RegisterScene(1, [](Engine::Scene&) {});
      t->runner.Step();
      auto* holder = scene.Find("H")->GetComponent<Holder>();
      if (c.ownedByHolder)
        holder->StartSequence(WaitsLong(holder, &seen));
      else
        scene.Sequences().Start(WaitsLong(holder, &seen), nullptr, t->game.Time(), t->game.FrameCount());
      t->runner.Step();
      if (c.teardown == Teardown::SceneChange) {
        t->game.LoadScene(1);
        t->runner.Step(2);
        ASSERT_TRUE(g_holderFreed);
      }
      t.reset();
    }
    EXPECT_TRUE(seen.destroyed) << "the frame is destroyed, not leaked";
    EXPECT_EQ(seen.resumed, 0);
    EXPECT_TRUE(seen.refNull);
    EXPECT_EQ(seen.holderFreed, c.freedFirst);
  }
}

}  // namespace
