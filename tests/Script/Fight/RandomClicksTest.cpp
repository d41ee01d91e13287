// A player who taps anywhere at any moment: taps, long presses and releases at random spots of the
// fight screen for a few minutes of game time must never crash the game or break its state. The
// turn's phase is checked at every frame: each turn is one action and one enemy's round, and
// every turn ends. The reward and shop panel is checked with it: one of them at a time, each in its
// part of the turn, the shop left only by its own ways out and the reward only by taking a prop.
// The prop bar is kept stocked with props of every kind, so the taps use them: it shows and hides
// with the move button, and a prop whose effect spans several rounds (ThreeRandomDice) holds the
// turn across them.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ThreeRandomDice.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::TurnPhase;

class RandomClicks : public FightFixture, public ::testing::WithParamInterface<uint32_t> {
 protected:
  // The only way round a turn: the player's input, one action, its one enemy's round, back.
  // A prop that holds the turn keeps it from its round on to its next move (counted as the next
  // action) and lets it go at its end, when the wait after its last round was no action at all.
  // A tap on the outcome panels may leave the fight and a later one enter it again: each fight
  // scene is watched from the moment its set-up has given the player the controls.
  void WatchThePhase(Script::EnemyBar& bar) {
    watched = &bar;
    started = false;
    actions = rounds = 0;
    heldOn = false;
    bar.onPhaseChanged.Add(&bar, [this](TurnPhase from, TurnPhase to) {
      bool next = (from == TurnPhase::PlayerInput && to == TurnPhase::Action) ||
                  (from == TurnPhase::Action && to == TurnPhase::EnemyRound) ||
                  (from == TurnPhase::EnemyRound && to == TurnPhase::PlayerInput);
      bool holdGoesOn = from == TurnPhase::EnemyRound && to == TurnPhase::Action;
      bool holdLetGo = from == TurnPhase::Action && to == TurnPhase::PlayerInput;
      if (holdGoesOn) {
        EXPECT_TRUE(DiceRolling()) << "the turn held on with no prop holding it";
      }
      if (holdLetGo) {
        EXPECT_TRUE(heldOn) << "an action ended without its round";
      }
      EXPECT_TRUE(next || holdGoesOn || holdLetGo)
          << Script::TurnPhaseName(from) << " -> " << Script::TurnPhaseName(to) << " at frame " << game().FrameCount();
      if (to == TurnPhase::Action) ++actions;
      if (to == TurnPhase::EnemyRound) ++rounds;
      if (holdGoesOn) ++heldTurns;
      if (holdLetGo) --actions;
      heldOn = holdGoesOn;
    });
  }

  Script::Prop::ActionPropBar* propBar() { return scene().FindComponent<Script::Prop::ActionPropBar>(); }

  bool DiceRolling() {
    Script::Prop::ActionPropBar* bar = propBar();
    for (int i = 0; bar && i < bar->barSlotCount; ++i)
      if (auto* dice = dynamic_cast<Script::Prop::ThreeRandomDice*>(bar->GetProp(i)); dice && dice->IsRolling())
        return true;
    return false;
  }

  // Whenever the player may act, an empty slot of the bar gets the next prop record in id order
  // (every kind is among them), as if a reward or the shop had given it.
  void StockTheBar() {
    Script::Prop::ActionPropBar* bar = propBar();
    if (!stockProps || !bar || !enemyBar() || enemyBar()->Phase() != TurnPhase::PlayerInput) return;
    if (records.empty()) records = Script::DAO::Dao(game().Assets()).GetPropDataList();
    std::vector<int> held = bar->GetHavePropIds();
    for (int id : held)
      if (id == 0) {
        bar->AddProp(records[nextRecord++ % records.size()]);
        ++propsStocked;
        return;
      }
  }

  // What the screen shows agrees with the phase.
  void CheckThePhase(int frame) {
    Script::EnemyBar* bar = enemyBar();
    if (!bar) return;  // the fight was left for the world select
    if (bar != watched.Get()) {
      totalActions += actions;
      WatchThePhase(*bar);
    }
    if (!started) {
      if (!(started = MoveButtonShown())) return;
      // Every fight the taps enter begins with the fighter the test asked for.
      if (fighter) player()->SetStatus(fighter->first, fighter->second);
      ++fights;
    }
    TurnPhase phase = bar->Phase();
    ASSERT_EQ(MoveButtonShown(), phase == TurnPhase::PlayerInput)
        << Script::TurnPhaseName(phase) << ", frame " << frame;
    // The prop bar goes with the move button, and its explanation never outlives it.
    Engine::SceneObject* props = Find("Canvas/ActionPropBar");
    ASSERT_EQ(props->ActiveInHierarchy(), MoveButtonShown()) << "frame " << frame;
    if (Find("Canvas/ActionPropExplainUI")->ActiveSelf()) {
      ASSERT_TRUE(props->ActiveInHierarchy()) << "frame " << frame;
    }
    if (phase == TurnPhase::PlayerInput) {
      ASSERT_FALSE(rucksack()->animating) << "frame " << frame;
      ASSERT_FALSE(player()->animating) << "frame " << frame;
      ASSERT_TRUE(!enemy() || !enemy()->IsAttacking()) << "frame " << frame;
    }
    // One round per action; the action under way has not had its round yet.
    ASSERT_EQ(actions - rounds, phase == TurnPhase::Action ? 1 : 0) << "frame " << frame;
    ASSERT_NO_FATAL_FAILURE(CheckThePanel(frame, phase));
  }

  std::vector<int> PropIds() {
    auto* bar = propBar();
    return bar ? bar->GetHavePropIds() : std::vector<int>{};
  }

  // The reward and shop panel is one thing at a time, and what it shows agrees with the turn: the
  // shop is the action under way and its close button is its way out; the reward comes after the
  // killing action's round and has no way out but a prop.
  void CheckThePanel(int frame, TurnPhase phase) {
    Script::Prop::ShowPropBar* panel = scene().FindComponent<Script::Prop::ShowPropBar>();
    ASSERT_NE(panel, nullptr);
    const bool shop = panel->IsShopOpen(), reward = panel->IsRewardOpen();
    ASSERT_FALSE(shop && reward) << "frame " << frame;
    ASSERT_EQ(panel->Object().ActiveSelf(), shop || reward) << "frame " << frame;
    ASSERT_EQ(panel->closeButton->Object().ActiveSelf(), shop) << "frame " << frame;
    const size_t entries = panel->context->ChildCount();
    if (shop) {
      ASSERT_EQ(phase, TurnPhase::Action) << "frame " << frame;
      ASSERT_EQ(entries, 3u) << "frame " << frame;
    } else if (reward) {
      ASSERT_EQ(phase, TurnPhase::EnemyRound) << "frame " << frame;
      ASSERT_EQ(entries, 3u) << "frame " << frame;
    } else {
      ASSERT_EQ(entries, 0u) << "frame " << frame;
    }
    if (shop && !wasShop) {
      ++shopVisits;
      propsAtShop = PropIds();
    }
    if (!shop && wasShop && PropIds() != propsAtShop) ++shopPropsTaken;
    if (!reward && wasReward) ++rewardsTaken;
    wasShop = shop;
    wasReward = reward;
  }

  // Taps, presses and releases at random for three minutes of game time, the phase and the panel
  // checked at every frame; then the turn under way must end.
  void TapAtRandom() {
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<float> x(0, 540), y(0, 960), chance(0, 1);
    // With a stocked bar a third of the taps and presses go to its row.
    std::uniform_real_distribution<float> barX(30, 510), barY(780, 864);
    auto spot = [&]() -> Engine::Vec2 {
      if (stockProps && chance(rng) < 0.33f) return {barX(rng), barY(rng)};
      return {x(rng), y(rng)};
    };
    bool held = false;
    for (int frame = 0; frame < 60 * 180; ++frame) {
      // Taps on the outcome panels leave the fight: the player goes back into a fight at once.
      if (scene().Index() != 3) {
        ASSERT_NO_FATAL_FAILURE(BackIntoAFight(frame));
        continue;
      }
      StockTheBar();
      float c = chance(rng);
      if (c < 0.08f) {
        runner().ClickAt(spot());  // a tap (steps its frame)
        ASSERT_NO_FATAL_FAILURE(CheckThePhase(frame));
        continue;
      }
      if (c < 0.10f && !held) {
        game().QueuePointer(Engine::PointerPhase::Pressed, spot());
        held = true;
      } else if (c < 0.12f && held) {
        game().QueuePointer(Engine::PointerPhase::Released, {x(rng), y(rng)});
        held = false;
      }
      runner().Step();
      ASSERT_NO_FATAL_FAILURE(CheckThePhase(frame));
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
    // Every turn ends: left alone, the fight comes back to the player, to an outcome panel or to
    // the reward or shop panel, which wait for the player too.
    if (enemyBar()) {
      EXPECT_TRUE(runner().RunUntil(
          [this] {
            auto* panel = scene().FindComponent<Script::Prop::ShowPropBar>();
            return enemyBar()->Phase() == TurnPhase::PlayerInput || Find("WinPanel")->ActiveSelf() ||
                   Find("LosePanel")->ActiveSelf() || panel->IsShopOpen() || panel->IsRewardOpen();
          },
          30));
    }
  }

  // Off the fight: the world select enters the world on display, the loading screen takes a tap
  // once the fight is ready.
  void BackIntoAFight(int frame) {
    ASSERT_TRUE(scene().Index() == 1 || scene().Index() == 2) << "scene " << scene().Index() << ", frame " << frame;
    Engine::SceneObject* enter = Find("EnterButton");
    if (scene().Index() == 1 && enter && enter->ActiveInHierarchy() && frame % 30 == 0)
      runner().Click("EnterButton");
    else if (scene().Index() == 2 && frame % 30 == 0)
      runner().ClickAt({270, 480});
    else
      runner().Step();
    ++framesOffTheFight;
  }

  Engine::Ref<Script::EnemyBar> watched;
  bool stockProps = false;
  std::vector<std::shared_ptr<const Data::PropData>> records;
  size_t nextRecord = 0;
  int propsStocked = 0;
  int heldTurns = 0;
  bool heldOn = false;
  int framesOffTheFight = 0;
  int fights = 0;
  std::optional<std::pair<int, int>> fighter;  // money and attribute at the start of each fight
  bool started = false;
  int totalActions = 0;
  int actions = 0;
  int rounds = 0;
  bool wasShop = false;
  bool wasReward = false;
  int shopVisits = 0;
  int shopPropsTaken = 0;
  int rewardsTaken = 0;
  std::vector<int> propsAtShop;
};

TEST_P(RandomClicks, TheFightKeepsItsInvariants) {
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(TapAtRandom());
  // The taps did play: the marker walked and the fighter struck, and no tap was ever let through
  // the phase (a hidden control takes no tap).
  EXPECT_GT(media().CountOf("Audio/step.wav"), 20u);
  EXPECT_GT(media().CountOf("Audio/attack.wav"), 2u);
  EXPECT_GT(totalActions + actions, 10);
  EXPECT_EQ(log.Count("refused"), 0u);
}

// A fighter strong enough to last, with every kind of prop at hand: the taps use props all along,
// the three-roll dice among them, and no prop tap ever gets through the phase.
TEST_P(RandomClicks, PropsOfEveryKindKeepTheInvariants) {
  LogCapture log;
  stockProps = true;
  fighter = {10, 30};
  ASSERT_NO_FATAL_FAILURE(TapAtRandom());
  EXPECT_GT(propsStocked, 6 + 10) << "props were used up and the bar stocked again";
  EXPECT_GT(heldTurns, 0) << "the dice held the turn across its rolls";
  EXPECT_GT(media().CountOf("Audio/step.wav"), 40u);
  EXPECT_EQ(log.Count("refused"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicks, ::testing::Values(1u, 2u, 3u));

// A strong and rich fighter, with rewarded videos at hand: kills come often, so the taps meet the
// reward again and again, and the shop's offers can be bought or had for a video.
class RandomClicksRich : public RandomClicks {
 protected:
  void BeforeLoad() override { testGame().AddADMgr(Engine::RewardedVideoScriptedProvider::Auto::Reward); }
};

TEST_P(RandomClicksRich, TheRewardAndTheShopKeepTheirInvariants) {
  LogCapture log;
  fighter = {500, 40};
  ASSERT_NO_FATAL_FAILURE(TapAtRandom());
  EXPECT_GT(shopVisits, 0);
  EXPECT_GT(shopPropsTaken, 0) << "no offer was ever bought or had for a video";
  EXPECT_GT(rewardsTaken, 1);
  EXPECT_EQ(log.Count("refused"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicksRich, ::testing::Values(1u, 2u, 3u));

}  // namespace
