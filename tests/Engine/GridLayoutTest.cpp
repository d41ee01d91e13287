// The grid places its shown children again after each kind of change to them or to itself.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

struct GridChange {
  const char* what;
  std::function<void(Engine::SceneObject& grid)> change;
  std::vector<std::pair<const char*, float>> xAfter;  // child name, x; by cells 10 wide
};

// Googletest finds this by argument-dependent lookup and names a failing case by its words;
// otherwise it would dump the struct's bytes.
void PrintTo(const GridChange& c, std::ostream* os) { *os << c.what; }

class GridLayoutChange : public testing::TestWithParam<GridChange> {};

TEST_P(GridLayoutChange, PlacesTheChildrenAgain) {
  TestGame t;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) {
    auto* grid = s.CreateObject("Grid", nullptr, Engine::Space::Canvas);
    auto* layout = grid->AddComponent<Engine::GridLayout>();
    layout->cellSize = {10, 10};
    layout->columns = 0;
    // With cells 10 wide the three stand in one row at x 0, 10 and 20, the places each change
    // starts from.
    for (const char* n : {"A", "B", "C"}) grid->CreateChild(n);
  });
  t.runner.Step(2);
  Engine::SceneObject* grid = scene.Find("Grid");
  // Shows that the grid had settled before the change, so the places checked below come from a
  // second layout and not the first.
  EXPECT_EQ(grid->Find("C")->localPosition.x, 20);
  GetParam().change(*grid);
  // A single step has to be enough: children placed a step late would fail the check below.
  t.runner.Step();
  // Names are looked up under the grid, so a case leaves out the child it destroys or moves away.
  for (auto [name, x] : GetParam().xAfter) EXPECT_EQ(grid->FindDeep(name)->localPosition.x, x) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GridLayoutChange,
    testing::Values(
        GridChange{
            "a child hidden", [](Engine::SceneObject& g) { g.Find("A")->SetActive(false); }, {{"B", 0}, {"C", 10}}},
        GridChange{"a child added", [](Engine::SceneObject& g) { g.CreateChild("D"); }, {{"C", 20}, {"D", 30}}},
        GridChange{"a child destroyed", [](Engine::SceneObject& g) { g.Find("B")->Destroy(); }, {{"A", 0}, {"C", 10}}},
        GridChange{"a child moved first",
                   [](Engine::SceneObject& g) { g.Find("C")->SetSiblingIndex(0); },
                   {{"C", 0}, {"A", 10}, {"B", 20}}},
        GridChange{"a child moved away",
                   [](Engine::SceneObject& g) { g.Find("A")->SetParent(g.GetScene().CreateObject("Other")); },
                   {{"B", 0}, {"C", 10}}},
        GridChange{"the cells made wider",
                   [](Engine::SceneObject& g) {
                     // A child's x is its index times the width: B 1 * 20 = 20, C 2 * 20 = 40.
                     g.GetComponent<Engine::GridLayout>()->cellSize = {20, 10};
                   },
                   {{"B", 20}, {"C", 40}}}),
    [](const testing::TestParamInfo<GridChange>& info) {
      std::string n;
      // Test names may hold only letters, digits and underscores, so "a child hidden" becomes
      // a_child_hidden.
      for (const char* p = info.param.what; *p; ++p) n += *p == ' ' ? '_' : *p;
      return n;
    });

}  // namespace
