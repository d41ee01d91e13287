// The prop pool: records sorted by grade, the weighted draw of the reward with its boundaries, the
// grade-alike draw of the board event, the draw of one grade, lookups by id and the sort.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Prop/PropPool.h"
#include "Engine/Random.h"

namespace {

using Record = Script::PropPool::Record;

Record Prop(int id, int grade) {
  auto r = std::make_shared<Data::PropData>();
  r->id = id;
  r->grade = grade;
  return r;
}

std::vector<int> Ids(const std::vector<Record>& records) {
  std::vector<int> ids;
  for (const Record& r : records) ids.push_back(r->id);
  return ids;
}

// Grade 1 holds 101 to 104, grade 2 holds 201 and 202, grade 3 holds 301 alone, mixed in the list.
std::vector<Record> Mixed() {
  return {Prop(101, 1), Prop(201, 2), Prop(102, 1), Prop(301, 3), Prop(103, 1), Prop(202, 2), Prop(104, 1)};
}

TEST(PropPool, SortsTheRecordsByGradeInTheOrderOfTheList) {
  Engine::Random dice(1);
  Script::PropPool pool(Mixed(), dice);
  EXPECT_EQ(Ids(pool.GradeList(0)), (std::vector<int>{101, 102, 103, 104}));
  EXPECT_EQ(Ids(pool.GradeList(1)), (std::vector<int>{201, 202}));
  EXPECT_EQ(Ids(pool.GradeList(2)), (std::vector<int>{301}));
}

// Grade by weight 0.6, 0.3 and 0.1, then a record uniformly within the grade.
TEST(PropPool, TheRewardDrawFollowsTheGradeWeights) {
  Engine::Random dice(20240601);
  Script::PropPool pool(Mixed(), dice);
  const int draws = 60000;
  std::vector<Record> drawn = pool.GetPropDatas(draws);
  ASSERT_EQ(drawn.size(), static_cast<size_t>(draws));
  std::map<int, int> byGrade, byId;
  for (const Record& r : drawn) {
    ++byGrade[r->grade];
    ++byId[r->id];
  }
  // Three standard deviations at most: sqrt(0.6 × 0.4 / 60000) is about 0.002.
  EXPECT_NEAR(byGrade[1] / double(draws), 0.6, 0.007);
  EXPECT_NEAR(byGrade[2] / double(draws), 0.3, 0.007);
  EXPECT_NEAR(byGrade[3] / double(draws), 0.1, 0.004);
  for (int id : {101, 102, 103, 104}) EXPECT_NEAR(byId[id] / double(draws), 0.15, 0.006) << id;
  for (int id : {201, 202}) EXPECT_NEAR(byId[id] / double(draws), 0.15, 0.006) << id;
}

// r is drawn from 0 to 1 with both ends; the grade is the first whose weight r falls under after
// the weights before it are taken off, in 32-bit floats.
TEST(PropPool, TheWeightedDrawAtItsBoundaries) {
  struct Case {
    float r;
    int grade;
  };
  for (const Case& c :
       {Case{0.0f, 1}, Case{0.5999f, 1}, Case{0.6f, 2}, Case{0.85f, 2}, Case{0.95f, 3}, Case{1.0f, 3}}) {
    Engine::Random dice(1);
    Script::PropPool pool({Prop(1, 1), Prop(2, 2), Prop(3, 3)}, dice);
    dice.PushFloat(c.r);
    std::vector<Record> drawn = pool.GetPropDatas(1);
    ASSERT_EQ(drawn.size(), 1u) << c.r;
    EXPECT_EQ(drawn[0]->grade, c.grade) << "r = " << c.r;
  }
}

// With one record a grade, three draws may give the same record three times.
TEST(PropPool, DrawsAreIndependentAndMayRepeat) {
  Engine::Random dice(1);
  Script::PropPool pool({Prop(1, 1), Prop(2, 2), Prop(3, 3)}, dice);
  for (float r : {0.1f, 0.2f, 0.3f}) dice.PushFloat(r);
  EXPECT_EQ(Ids(pool.GetPropDatas(3)), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(pool.GetPropDatas(0).empty());
  EXPECT_TRUE(pool.GetPropDatas(-2).empty());
}

// The board event's draw: every grade 1/3, however many records each holds.
TEST(PropPool, TheRandomPropTakesEveryGradeAlike) {
  Engine::Random dice(7);
  Script::PropPool pool(Mixed(), dice);
  const int draws = 30000;
  std::map<int, int> byGrade;
  for (int i = 0; i < draws; ++i) ++byGrade[pool.GetRandomPropData()->grade];
  for (int g = 1; g <= 3; ++g) EXPECT_NEAR(byGrade[g] / double(draws), 1 / 3.0, 0.01) << g;
}

TEST(PropPool, OneGradeByItsIndex) {
  Engine::Random dice(3);
  Script::PropPool pool(Mixed(), dice);
  for (int i = 0; i < 50; ++i) {
    ASSERT_NE(pool.GetPropDataByGrade(0), nullptr);
    EXPECT_EQ(pool.GetPropDataByGrade(0)->grade, 1);
    EXPECT_EQ(pool.GetPropDataByGrade(2)->id, 301);
  }
  EXPECT_EQ(pool.GetPropDataByGrade(3), nullptr);
  EXPECT_EQ(pool.GetPropDataByGrade(-1), nullptr);
}

// Id by id, every record of that id; ids without a record add nothing.
TEST(PropPool, RecordsById) {
  Engine::Random dice(1);
  Script::PropPool pool({Prop(5, 1), Prop(6, 2), Prop(7, 3)}, dice);
  EXPECT_EQ(Ids(pool.GetPropDatas(std::vector<int>{5, 5})), (std::vector<int>{5, 5}));
  EXPECT_EQ(Ids(pool.GetPropDatas(std::vector<int>{7, 9, 5})), (std::vector<int>{7, 5}));
  Script::PropPool without({Prop(6, 2)}, dice);
  EXPECT_TRUE(without.GetPropDatas(std::vector<int>{5, 5}).empty());
}

TEST(PropPool, SelectionSortSortsInPlace) {
  Engine::Random dice;
  Script::PropPool pool({}, dice);
  for (auto [in, out] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
           {{3, 1, 2, 1}, {1, 1, 2, 3}}, {{}, {}}, {{4}, {4}}, {{-1, 9, -7, 0}, {-7, -1, 0, 9}}}) {
    std::vector<int> arr = in;
    std::vector<int>& sorted = pool.SelectionSortAlgorithm(arr);
    EXPECT_EQ(&sorted, &arr);
    EXPECT_EQ(arr, out);
  }
}

// Records the loader would refuse: a grade outside 1 to 3 is never drawn, and an empty grade
// gives none instead of reading past its list.
TEST(PropPool, BadGradesAreNeverDrawn) {
  Engine::Random dice(1);
  Script::PropPool pool({Prop(1, 1), Prop(4, 4), Prop(0, 0)}, dice);
  EXPECT_EQ(Ids(pool.GradeList(0)), (std::vector<int>{1}));
  EXPECT_EQ(pool.GetPropDataByGrade(1), nullptr);
  dice.PushFloat(0.99f);  // grade 3, which is empty
  EXPECT_TRUE(pool.GetPropDatas(1).empty());
}

}  // namespace
