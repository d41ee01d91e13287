/*
 * Checks the health bar's arithmetic and its trailing bar, then the enemy's attack countdown. A
 * health change sets the main fill and the label at once, while the effect image slides to the
 * same fraction over half a second of frames. Bar tests call Init after the scene's first frame,
 * change health, and compare the images at chosen times. The countdown moves only through direct
 * calls and needs no frames.
 */
#include <gtest/gtest.h>

#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Tools/TestKit/TestGame.h"

namespace {

// A wired bar with 0.05 s frames, so that one frame is a tenth of the 0.5 s slide and expected
// fills can be worked out by hand.
struct BloodScene {
  TestGame t;
  Blood* blood = nullptr;
  Engine::Image* fill = nullptr;
  Engine::Image* effect = nullptr;
  Engine::TextLabel* label = nullptr;
  BloodScene() {
    t.runner.SetFrameTime(0.05f);
    t.Load([this](Engine::Scene& s) {
      auto* o = s.CreateObject("Blood");
      blood = o->AddComponent<Blood>();
      effect = o->CreateChild("Effect")->AddComponent<Engine::Image>();
      fill = o->CreateChild("Fill")->AddComponent<Engine::Image>();
      label = o->CreateChild("Hp")->AddComponent<Engine::TextLabel>();
      blood->hpImg = fill;
      blood->hpEffectImg = effect;
      blood->currentHpText = label;
    });
    // The first frame raises current health to the maximum, so it has to pass before a test calls
    // Init; otherwise a start value such as 8 of 16 would be overwritten.
    t.runner.Step();
  }
};

TEST(BloodTest, FirstFrameFillsUpToTheMaximum) {
  TestGame t;
  Blood* blood = nullptr;
  t.Load([&](Engine::Scene& s) {
    blood = s.CreateObject("Blood")->AddComponent<Blood>();
    blood->maxHp = 40;
    blood->currentHp = 3;
  });
  t.runner.Step();
  EXPECT_EQ(blood->GetCurrentHp(), 40);
}

TEST(BloodTest, DamageSlidesTheTrailingBarInHalfASecond) {
  BloodScene b;
  b.blood->Init(16, 16);
  // Longer than a whole slide, so the trailing bar is at rest at 1.0 before the hit is measured.
  b.t.runner.RunFor(0.6);
  ASSERT_FLOAT_EQ(b.effect->fillAmount, 1.0f);

  EXPECT_EQ(b.blood->ChangeHealth(-5), 0);
  EXPECT_EQ(b.blood->GetCurrentHp(), 11);
  EXPECT_EQ(b.label->text, "11");
  EXPECT_FLOAT_EQ(b.fill->fillAmount, 0.6875f);
  float start = b.effect->fillAmount;
  EXPECT_GT(start, 0.9f);  // starts from its old fill
  EXPECT_LT(start, 1.0f);

  // The call itself already moved the bar by one frame's share, so five more frames make six: 0.3
  // / 0.5 = 0.6 of the way from 1.0 to 0.6875, which is 0.8125.
  b.t.runner.RunFor(0.25);
  float middle = b.effect->fillAmount;
  EXPECT_NEAR(middle, 1.0f - 0.3125f * 0.6f, 1e-4);  // linear: 0.3 s of 0.5 s elapsed
  b.t.runner.RunFor(0.2);
  EXPECT_FLOAT_EQ(b.effect->fillAmount, 0.6875f);
  b.t.runner.RunFor(0.5);
  EXPECT_FLOAT_EQ(b.effect->fillAmount, 0.6875f);
}

// A hit during a slide replaces it: the new slide takes a fresh 0.5 s from the bar's present fill
// to the new target, (16 - 5 - 3) / 16 = 0.5, without first finishing the old one.
TEST(BloodTest, SecondHitRestartsFromWhereTheTrailingBarStood) {
  BloodScene b;
  b.blood->Init(16, 16);
  b.blood->ChangeHealth(-5);
  b.t.runner.RunFor(0.25);
  float stood = b.effect->fillAmount;
  ASSERT_GT(stood, 0.7f);
  b.blood->ChangeHealth(-3);
  EXPECT_FLOAT_EQ(b.fill->fillAmount, 0.5f);
  float restart = b.effect->fillAmount;
  EXPECT_LT(restart, stood);
  EXPECT_NEAR(restart, stood + (0.5f - stood) * 0.1f, 1e-4);  // one frame of the new slide
  b.t.runner.RunFor(0.5);
  EXPECT_FLOAT_EQ(b.effect->fillAmount, 0.5f);
}

TEST(BloodTest, HealingRaisesTheTrailingBarToo) {
  BloodScene b;
  b.blood->Init(16, 8);
  b.t.runner.RunFor(0.6);
  // Puts the trailing bar at the current fill of 0.5, so the rise to 12 / 16 = 0.75 starts from a
  // known place.
  b.blood->ReShow();
  EXPECT_EQ(b.blood->ChangeHealth(4), 0);
  EXPECT_FLOAT_EQ(b.fill->fillAmount, 0.75f);
  EXPECT_LT(b.effect->fillAmount, 0.75f);
  b.t.runner.RunFor(0.6);
  EXPECT_FLOAT_EQ(b.effect->fillAmount, 0.75f);
}

// A change that would bring health to zero or below returns -1 and leaves health as it was, so 11
// - 20 still reads 11 and the caller must act on the result. Healing past the maximum stops there
// and returns the excess as a negative number: 16 - (11 + 10) = -5. Landing exactly on the maximum
// returns 0.
TEST(BloodTest, ChangeHealthResults) {
  struct Case {
    int current, value, result, after;
  };
  const Case cases[] = {{11, -11, -1, 11}, {11, -20, -1, 11}, {11, -10, 0, 1},
                        {11, 10, -5, 16},  {11, 5, 0, 16},    {11, 0, 0, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A new scene for each case keeps one change from carrying into the next.
    BloodScene b;
    b.blood->Init(16, c.current);
    EXPECT_EQ(b.blood->ChangeHealth(c.value), c.result);
    EXPECT_EQ(b.blood->GetCurrentHp(), c.after);
    EXPECT_EQ(b.label->text, std::to_string(c.after));
    EXPECT_FLOAT_EQ(b.fill->fillAmount, static_cast<float>(c.after) / 16.0f);
  }
}

// Raising the maximum raises current health by the same amount, 11 + 4 = 15. Lowering it only caps
// current health: a maximum of 8 cuts 11 to 8, while 14 leaves 11 alone.
TEST(BloodTest, ChangeMaxHealth) {
  const std::tuple<int, int, int> cases[] = {{4, 20, 15}, {-8, 8, 8}, {-2, 14, 11}};
  for (auto [value, max, current] : cases) {
    SCOPED_TRACE(value);
    BloodScene b;
    b.blood->Init(16, 11);
    b.blood->ChangeMaxHealth(value);
    EXPECT_EQ(b.blood->GetMaxHp(), max);
    EXPECT_EQ(b.blood->GetCurrentHp(), current);
    EXPECT_FLOAT_EQ(b.fill->fillAmount, static_cast<float>(current) / static_cast<float>(max));
  }
}

TEST(BloodTest, HiddenBarStopsItsSlideUntilReShow) {
  BloodScene b;
  b.blood->Init(16, 16);
  b.blood->ChangeHealth(-8);
  b.t.runner.RunFor(0.1);
  b.blood->Object().SetActive(false);
  float stood = b.effect->fillAmount;
  b.t.runner.RunFor(1);
  EXPECT_FLOAT_EQ(b.effect->fillAmount, stood);
  b.blood->Object().SetActive(true);
  // No frame runs between this call and the check, so ReShow itself must jump the bar to 8 / 16
  // instead of resuming the slide.
  b.blood->ReShow();
  EXPECT_FLOAT_EQ(b.effect->fillAmount, 0.5f);
}

TEST(AttackTimerTest, CountsDownRestartsAndLengthens) {
  TestGame t;
  Script::AttackTimer* timer = nullptr;
  Engine::TextLabel* label = nullptr;
  t.Load([&](Engine::Scene& s) {
    auto* o = s.CreateObject("Timer");
    timer = o->AddComponent<Script::AttackTimer>();
    label = o->AddComponent<Engine::TextLabel>();
    timer->text = label;
  });
  timer->Init(5);
  EXPECT_EQ(label->text, "5");
  std::vector<bool> due;
  // The count goes 4, 3, 2, 1, 0, and only the call that reaches zero reports the attack as due.
  for (int i = 0; i < 5; ++i) due.push_back(timer->ReduceTime());
  EXPECT_EQ(due, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(label->text, "0");
  timer->ReStartTime();
  EXPECT_EQ(timer->NowTime(), 5);
  timer->ReduceTime();
  timer->ReduceTime();
  timer->ReduceTime();
  timer->AddTime(3);  // count 2 -> 5: three turns later
  EXPECT_EQ(timer->NowTime(), 5);
  EXPECT_EQ(label->text, "5");
  // The count may go negative, 5 - 7 = -2, and still counts as due after the next reduction, so
  // the test is for zero or less. The full length in time stays 5 throughout, as AddTime shifts
  // only the running count.
  timer->AddTime(-7);
  EXPECT_TRUE(timer->ReduceTime());  // -2 before: attacks at the next count-down
  EXPECT_EQ(timer->time, 5);
}

}  // namespace
