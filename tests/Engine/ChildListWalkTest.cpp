// Moves of scene objects asked for from inside the callbacks of a walk over their siblings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TestGame.h"

namespace {

// Shared by the probes of a test and kept between tests in the process, so a test that compares it
// clears it first. Entries are "name:event" in the order the callbacks ran, which lets one
// comparison check both order and count.
std::vector<std::string> g_calls;

class Probe : public Engine::Component {
 public:
  // The callback is optional: an empty function is skipped in OnShown, so such a probe only
  // records.
  Probe(std::string n, std::function<void(Probe&)> onShown = {}) : name(std::move(n)), shown(std::move(onShown)) {}
  std::string name;
  std::function<void(Probe&)> shown;
  void OnCreate() override { g_calls.push_back(name + ":create"); }
  void OnShown() override {
    g_calls.push_back(name + ":shown");
    // Runs after the entry is pushed, so whatever the callback sets off is recorded behind this
    // object's own "shown".
    if (shown) shown(*this);
  }
  void OnHidden() override { g_calls.push_back(name + ":hidden"); }
};

// Children A, B and C of a hidden parent; A moves itself when it is shown, in one of three ways.
struct MoveCase {
  const char* what;
  std::function<void(Engine::SceneObject& a, Engine::SceneObject& elsewhere)> move;
  const char* aParentAfter;  // "" for a root
  // Compared only when A still has a parent; for a move to the roots the value is not read.
  int aIndexAfter;
};

// GoogleTest finds this by its name and signature and prints the case's words in place of its raw
// bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

class ChildMovedWhileShown : public testing::TestWithParam<MoveCase> {};

TEST_P(ChildMovedWhileShown, EverySiblingIsCreatedAndShownOnceAndTheMoveHappensAfter) {
  g_calls.clear();
  TestGame t;
  const MoveCase& c = GetParam();
  Engine::Scene& scene = t.Load([&](Engine::Scene& s) {
    auto* elsewhere = s.CreateObject("Elsewhere");
    auto* parent = s.CreateObject("Parent");
    // Hidden before the children exist, so their create and shown callbacks wait for the
    // SetActive(true) below and all fall within one walk.
    parent->SetActive(false);
    auto* a = parent->CreateChild("A");
    // The pointer elsewhere is captured by value because the callback runs long after this setup
    // lambda has returned; c refers to the test's parameter, which outlives it.
    a->AddComponent<Probe>("a", [&c, elsewhere](Probe& p) { c.move(p.Object(), *elsewhere); });
    parent->CreateChild("B")->AddComponent<Probe>("b");
    parent->CreateChild("C")->AddComponent<Probe>("c");
  });
  t.runner.Step();
  scene.Find("Parent")->SetActive(true);
  // If A left the list at once, a walk by index would find B at 0 and go on to C at 1, missing B;
  // with A moved to the end, it would meet A a second time. The exact list rules out both.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:shown", "b:create", "b:shown", "c:create", "c:shown"}));
  Engine::SceneObject* a = scene.FindDeep("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Parent() ? a->Parent()->name : std::string(), c.aParentAfter);
  if (a->Parent()) {
    EXPECT_EQ(a->SiblingIndex(), c.aIndexAfter);
  }
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_EQ(scene.Find("Parent")->ChildCount(), c.aParentAfter == std::string("Parent") ? 3u : 2u);
  // Shown once: the move after the walk kept it shown.
  t.runner.Step();
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:shown"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ChildMovedWhileShown,
    testing::Values(MoveCase{"under another object",
                             [](Engine::SceneObject& a, Engine::SceneObject& elsewhere) { a.SetParent(&elsewhere); },
                             "Elsewhere", 0},
                    MoveCase{"to the roots", [](Engine::SceneObject& a, Engine::SceneObject&) { a.SetParent(nullptr); },
                             "", 0},
                    MoveCase{"to the end of its siblings",
                             [](Engine::SceneObject& a, Engine::SceneObject&) { a.SetSiblingIndex(2); }, "Parent", 2}),
    [](const testing::TestParamInfo<MoveCase>& info) {
      // GoogleTest allows only letters, digits and underscores in these names: "to the roots"
      // becomes "to_the_roots". The cast is needed because isalnum is undefined for negative char
      // values.
      std::string n;
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST(ChildListWalkTest, AMoveUnderAParentHiddenMeanwhileHidesTheChildOnceTheWalkEnds) {
  g_calls.clear();
  TestGame t;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) {
    auto* hidden = s.CreateObject("Hidden");
    hidden->SetActive(false);
    auto* parent = s.CreateObject("Parent");
    parent->SetActive(false);
    parent->CreateChild("A")->AddComponent<Probe>("a", [hidden](Probe& p) { p.Object().SetParent(hidden); });
    parent->CreateChild("B")->AddComponent<Probe>("b");
  });
  scene.Find("Parent")->SetActive(true);
  // "a:hidden" comes after "b:shown": the move waits until B has been visited, and only then does
  // A take on the hidden state of its new parent.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:shown", "b:create", "b:shown", "a:hidden"}));
  EXPECT_EQ(scene.FindDeep("A")->Parent(), scene.Find("Hidden"));
  EXPECT_FALSE(scene.FindDeep("A")->ActiveInHierarchy());
}

TEST(ChildListWalkTest, AMoveUnderItselfOrADescendantIsRefusedAndSaysSo) {
  TestGame t;
  Engine::Scene& scene =
      t.Load([](Engine::Scene& s) { s.CreateObject("Top")->CreateChild("Middle")->CreateChild("Leaf"); });
  Engine::SceneObject* top = scene.Find("Top");
  Engine::SceneObject* middle = scene.Find("Top/Middle");
  Engine::SceneObject* leaf = scene.Find("Top/Middle/Leaf");
  struct Case {
    Engine::SceneObject* object;
    Engine::SceneObject* under;
    const char* said;
  };
  for (const Case& c : {Case{top, top, "\"Top\" cannot move under itself"},
                        Case{top, leaf, "\"Top\" cannot move under its own descendant \"Leaf\""},
                        Case{middle, leaf, "\"Middle\" cannot move under its own descendant \"Leaf\""}}) {
    // A fresh capture for each case, so the count of one error below covers this refusal alone.
    LogCapture log;
    c.object->SetParent(c.under);
    EXPECT_TRUE(log.Has(c.said)) << c.said;
    EXPECT_EQ(log.At(Engine::LogLevel::Error).size(), 1u);
  }
  EXPECT_EQ(top->Parent(), nullptr);
  EXPECT_EQ(middle->Parent(), top);
  EXPECT_EQ(leaf->Parent(), middle);
  // The parent checks look upwards; finding the same leaf by its path shows that the child lists
  // from the root down are unchanged too.
  EXPECT_EQ(scene.Find("Top/Middle/Leaf"), leaf);
}

}  // namespace
