// A player who taps anywhere at any moment: taps, long presses and releases at random spots of the
// fight screen for a few minutes of game time must never crash the game or break its state.
#include <gtest/gtest.h>

#include <random>

#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "tests/Script/FightFixture.h"

namespace {

class RandomClicks : public FightFixture, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(RandomClicks, TheFightKeepsItsInvariants) {
  std::mt19937 rng(GetParam());
  std::uniform_real_distribution<float> x(0, 540), y(0, 960), chance(0, 1);
  bool held = false;
  for (int frame = 0; frame < 60 * 180; ++frame) {
    float c = chance(rng);
    if (c < 0.08f) {
      runner().ClickAt({x(rng), y(rng)});  // a tap (steps its frame)
      continue;
    }
    if (c < 0.10f && !held) {
      game().QueuePointer(Engine::PointerPhase::Pressed, {x(rng), y(rng)});
      held = true;
    } else if (c < 0.12f && held) {
      game().QueuePointer(Engine::PointerPhase::Released, {x(rng), y(rng)});
      held = false;
    }
    runner().Step();
    if (Script::Player* p = player()) {
      ASSERT_GE(p->Money(), 0);
    }
    // Whenever the board is at rest, exactly one cell shows the marker.
    if (rucksack() && !rucksack()->animating) {
      int selected = 0;
      for (auto* slot : rucksack()->RingSlots())
        if (slot->beSelectSign && slot->beSelectSign->ActiveSelf()) ++selected;
      ASSERT_EQ(selected, 1) << "frame " << frame;
    }
  }
  // The taps did play: the marker walked and the fighter struck.
  EXPECT_GT(media().CountOf("Audio/step.wav"), 20u);
  EXPECT_GT(media().CountOf("Audio/attack.wav"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicks, ::testing::Values(1u, 2u, 3u));

}  // namespace
