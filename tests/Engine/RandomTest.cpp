/*
 * Checks the seeded generator behind the game's draws: equal seeds give equal sequences,
 * whole-number ranges leave out their upper bound and real ranges include it. Results scripted
 * with PushInt and PushFloat are handed out before generated ones, must lie in the range asked
 * for, and leave the generator where it was. A saved state holds the seed and a draw count, and
 * restoring it continues the sequence from that point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Random.h"

namespace {

using Engine::Random;

// Makes two draws per count, one whole and one real, so Draws(random, 50) returns 100 results.
// Mixing both overloads catches a sequence that diverges in either; the values fit a double
// exactly, so vectors can be compared with ==.
std::vector<double> Draws(Random& random, int count) {
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(random.Range(0, 1000));
    draws.push_back(random.Range(-1.0f, 1.0f));
  }
  return draws;
}

TEST(Random, SameSeedSameDraws) {
  Random a(42);
  Random b(42);
  const std::vector<double> first = Draws(a, 50);
  EXPECT_EQ(first, Draws(b, 50));

  Random other(43);
  EXPECT_NE(first, Draws(other, 50));

  // Seeding again must rewind a generator that has already made 100 draws.
  a.Seed(42);
  EXPECT_EQ(first, Draws(a, 50));
}

TEST(Random, IntegerDrawHitsBothEndsButNeverTheUpperBound) {
  Random random(1);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    const int value = random.Range(3, 7);
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 7);
    sawLow = sawLow || value == 3;
    sawHigh = sawHigh || value == 6;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);

  // A range one wide has a single result; an empty or reversed range gives its lower bound instead
  // of failing.
  EXPECT_EQ(random.Range(5, 6), 5);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, -2), 5);
  // The width of this range, 4294967295, does not fit an int, so a signed subtraction of the
  // bounds would overflow.
  const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, RealDrawCoversTheClosedRange) {
  Random random(2);
  // Each extreme starts at the opposite end of the range, so the first draws replace it.
  float lowest = 4.0f;
  float highest = -2.5f;
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Range(-2.5f, 4.0f);
    ASSERT_GE(value, -2.5f);
    ASSERT_LE(value, 4.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_LT(lowest, -2.49f);
  EXPECT_GT(highest, 3.99f);

  // Both ends are legal results: scripted ends pass the range check.
  random.PushFloat(-2.5f);
  random.PushFloat(4.0f);
  EXPECT_EQ(random.Range(-2.5f, 4.0f), -2.5f);
  EXPECT_EQ(random.Range(-2.5f, 4.0f), 4.0f);

  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(random.Range(3.0f, 1.0f), 3.0f);
}

TEST(Random, ScriptedResultsComeFirstInOrderThenDrawsResume) {
  Random scripted(9);
  Random plain(9);
  scripted.PushInt(4);
  scripted.PushInt(0);
  scripted.PushFloat(1.0f);
  scripted.PushFloat(2.0f);

  // The real draw comes first although the whole numbers were pushed first: each type has its own
  // queue, served in push order.
  EXPECT_EQ(scripted.Range(1.0f, 2.0f), 1.0f);
  EXPECT_EQ(scripted.Range(0, 5), 4);
  EXPECT_EQ(scripted.Range(0, 5), 0);
  EXPECT_EQ(scripted.Range(1.0f, 2.0f), 2.0f);
  // Scripted results do not use up the generator.
  EXPECT_EQ(scripted.Range(0, 1000000), plain.Range(0, 1000000));

  // ClearScript must empty both queues, or the next draws would return 3 and 0.5 instead of
  // matching plain.
  scripted.PushInt(3);
  scripted.PushFloat(0.5f);
  scripted.ClearScript();
  EXPECT_EQ(scripted.Range(0, 1000000), plain.Range(0, 1000000));
  EXPECT_EQ(scripted.Range(0.0f, 1.0f), plain.Range(0.0f, 1.0f));
}

// The same edge differs by type: 5 is refused for the whole range 0 to 5, while a real range would
// accept its upper bound.
TEST(Random, ScriptedValueOutsideTheRangeIsRefusedByName) {
  struct Case {
    std::function<void(Random&)> push;
    std::function<void(Random&)> draw;
    std::string mentions;
  };
  const Case cases[] = {
      {[](Random& r) { r.PushInt(5); }, [](Random& r) { r.Range(0, 5); }, "5 is outside [0, 5)"},
      {[](Random& r) { r.PushInt(-1); }, [](Random& r) { r.Range(0, 5); }, "-1 is outside [0, 5)"},
      {[](Random& r) { r.PushFloat(2.5f); }, [](Random& r) { r.Range(1.0f, 2.0f); }, "2.5 is outside [1, 2]"},
  };
  for (const Case& c : cases) {
    Random random(1);
    c.push(random);
    try {
      c.draw(random);
      ADD_FAILURE() << "no error for " << c.mentions;
    } catch (const std::logic_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

}  // namespace

// A state taken in the middle of play and given back to another generator draws on the same.
TEST(Random, AStateGivenBackDrawsOnTheSame) {
  Random a(7);
  Draws(a, 37);
  const Engine::RandomState middle = a.State();
  EXPECT_EQ(middle.seed, 7u);
  // Draws(a, 37) produced 74 results, so the counter must have passed 37; its exact value is left
  // open.
  EXPECT_GT(middle.draws, 37u);
  // This generator starts with another seed and position, so a match can come only from Restore.
  Random b(99);
  Draws(b, 5);
  b.Restore(middle);
  EXPECT_EQ(b.State(), middle);
  EXPECT_EQ(Draws(a, 40), Draws(b, 40));
  a.Seed(3);
  EXPECT_EQ(a.State(), (Engine::RandomState{3, 0}));
}
