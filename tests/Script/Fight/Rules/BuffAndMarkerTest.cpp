// A buff's count and the marker's slot with no scene: the count's life, refresh and lengthening,
// the ring's wrap both ways, and what each announces.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/Rules/BuffCount.h"
#include "Assets/Script/Fight/Rules/MarkerSlot.h"

namespace {

using Script::Rules::BuffCount;
using Script::Rules::MarkerSlot;

// Start stores one more than the turns asked for, so 2 turns give a count of 3, and it announces
// that first value itself. Each CountDown announces the new count and returns true only when it
// reaches 0.
TEST(BuffCountTest, ABuffOfTwoTurnsShowsThreeThenRunsOutOnTheThirdCountDown) {
  BuffCount buff;
  std::vector<int> shown;
  buff.onCountChanged = [&](int now) { shown.push_back(now); };
  buff.Start(3, 2, 0.5f);
  EXPECT_EQ(buff.id, 3);
  EXPECT_EQ(buff.time, 3);
  EXPECT_FLOAT_EQ(buff.parameter, 0.5f);
  EXPECT_FALSE(buff.CountDown());
  EXPECT_FALSE(buff.CountDown());
  EXPECT_TRUE(buff.CountDown());
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
}

TEST(BuffCountTest, RefreshAndLengthening) {
  BuffCount buff;
  int shown = -1;
  buff.onCountChanged = [&](int now) { shown = now; };
  buff.Start(0, 4, 0);
  buff.CountDown();
  buff.CountDown();
  // Started with 4 turns, the count is 5 and two count-downs leave 3. Refresh puts it back to 5
  // without calling onCountChanged.
  buff.Refresh();
  EXPECT_EQ(buff.NowTime(), 5);
  EXPECT_EQ(shown, 3);  // the label catches up at the next count-down
  // Zero and negative amounts are ignored, so AddTime can't shorten a buff; SetNowTime can.
  buff.AddTime(0);
  buff.AddTime(-2);
  EXPECT_EQ(buff.NowTime(), 5);
  buff.AddTime(3);
  EXPECT_EQ(buff.NowTime(), 8);
  EXPECT_EQ(shown, 8);
  buff.AddTime(INT_MAX);
  EXPECT_EQ(buff.NowTime(), INT_MAX);
  buff.SetNowTime(2);
  EXPECT_EQ(shown, 2);
}

TEST(MarkerSlotTest, StepsGoRoundTheRingBothWays) {
  struct Case {
    int from, step, to;
  };
  // The ring has slots 0 to 15. 2 - 6 = -4 wraps to 12, and 5 - 33 = -28 wraps to 4. The
  // expectations for INT_MAX and INT_MIN reduce the step before adding 7, since the plain sum
  // could overflow int.
  const Case cases[] = {{0, 3, 3},
                        {14, 5, 3},
                        {15, 1, 0},
                        {0, -1, 15},
                        {2, -6, 12},
                        {5, 16, 5},
                        {5, -33, 4},
                        {7, INT_MAX, (7 + INT_MAX % 16) % 16},
                        {7, INT_MIN, ((7 + INT_MIN % 16) % 16 + 16) % 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
    MarkerSlot marker;
    marker.MoveTo(c.from);
    std::vector<std::pair<int, int>> moves;
    // Hooked up after MoveTo, so only the step is recorded. A full lap (5 by 16) is still
    // announced, as 5 to 5.
    marker.onMoved = [&](int from, int to) { moves.emplace_back(from, to); };
    marker.Step(c.step);
    EXPECT_EQ(marker.Position(), c.to);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{c.from, c.to}}));
  }
  // MoveTo wraps absolute slots too: 35 - 32 = 3.
  MarkerSlot marker;
  marker.MoveTo(-1);
  EXPECT_EQ(marker.Position(), 15);
  marker.MoveTo(35);
  EXPECT_EQ(marker.Position(), 3);
}

}  // namespace
