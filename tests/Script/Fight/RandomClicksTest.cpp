// A player who taps anywhere at any moment: taps, long presses and releases at random spots of the
// fight screen for a few minutes of game time must never crash the game or break its state. The
// turn's phase is checked at every frame: each turn is one action and one enemy's round, and
// every turn ends. The reward and shop panel is checked with it: one of them at a time, each in its
// part of the turn, the shop left only by its own ways out and the reward only by taking a prop.
// The prop bar is kept stocked with props of every kind, so the taps use them: it shows and hides
// with the move button, and a prop whose effect spans several rounds (ThreeRandomDice) holds the
// turn across them. Whenever the board event panel is up it explains a board event, and the player
// now and then closes it by its button, which takes nothing from the turn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ThreeRandomDice.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::KeepFileMgr;
using Script::TurnPhase;

class RandomClicks : public FightFixture, public ::testing::WithParamInterface<uint32_t> {
 protected:
  RandomClicks() = default;
  explicit RandomClicks(Options options) : FightFixture(std::move(options)) {}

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
      ++fights;
      FightStarted();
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
    ASSERT_NO_FATAL_FAILURE(CheckTheEventPanel(frame));
  }

  bool EventPanelShown() {
    Engine::SceneObject* panel = Find("Canvas/GameEventUI");
    return panel && panel->ActiveInHierarchy();
  }

  // The event panel, when up, explains one of the board events.
  void CheckTheEventPanel(int frame) {
    if (!EventPanelShown()) return;
    ++eventPanelFrames;
    auto* ui = scene().FindComponent<Script::MoveTable::GameEventUI>();
    auto* events = scene().FindComponent<Script::MoveTable::GameEvents::GameEventBar>();
    ASSERT_TRUE(ui && events) << "frame " << frame;
    bool known = false;
    for (auto& event : events->GameEventList) known |= event->Data->explain == ui->explainText->text;
    ASSERT_TRUE(known) << "the panel shows \"" << ui->explainText->text << "\" at frame " << frame;
  }

  // The player's tap on the event panel's close button. When nothing lies over the button (an
  // outcome panel, say), the panel goes and the turn stays as it was.
  void CloseTheEventPanel(int frame) {
    Engine::SceneObject* close = Find("Canvas/GameEventUI/Close");
    ASSERT_NE(close, nullptr);
    bool reachable = game().HitTest(game().WindowRectOf(*close).Center()) == close;
    TurnPhase before = enemyBar()->Phase();
    bool button = MoveButtonShown();
    runner().Click("Canvas/GameEventUI/Close");
    if (!reachable) return;
    ++eventPanelCloses;
    ASSERT_FALSE(EventPanelShown()) << "frame " << frame;
    if (!enemyBar()) return;
    ASSERT_EQ(enemyBar()->Phase(), before) << "frame " << frame;
    ASSERT_EQ(MoveButtonShown(), button) << "frame " << frame;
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
      // While a video is on its way the player waits for it and only taps about idly.
      const bool waiting = Script::Ads::ADMgr::Of(game()) && Script::Ads::ADMgr::Of(game())->Ading();
      if (tapButtons && !waiting && chance(rng) < 0.4f) {
        // A button on screen, the panels' and the clip's among them; the settings button is left
        // to the taps that land on it by chance, or the fights would rarely last to their end.
        std::vector<Engine::SceneObject*> buttons;
        for (Engine::Scene* s : {&scene(), &game().PersistentScene()})
          for (Engine::SceneObject* root : s->Roots()) CollectButtons(root, buttons);
        if (!buttons.empty())
          return game()
              .WindowRectOf(*buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng)])
              .Center();
      }
      return {x(rng), y(rng)};
    };
    bool held = false;
    for (int frame = 0; frame < 60 * 180; ++frame) {
      // Taps on the outcome panels leave the fight: the player goes back into a fight at once.
      if (scene().Index() != 3) {
        ASSERT_NO_FATAL_FAILURE(BackIntoAFight(frame));
        ASSERT_NO_FATAL_FAILURE(AfterFrame(frame));
        continue;
      }
      StockTheBar();
      // The first time the event panel comes up, and then every other time, the player closes it
      // at once; otherwise it stays up under the random taps.
      bool eventPanel = EventPanelShown();
      bool justShown = eventPanel && !eventPanelWasShown;
      eventPanelWasShown = eventPanel;
      if (justShown && (eventPanelCloses == 0 || chance(rng) < 0.5f)) {
        ASSERT_NO_FATAL_FAILURE(CloseTheEventPanel(frame));
        ASSERT_NO_FATAL_FAILURE(CheckThePhase(frame));
        continue;
      }
      float c = chance(rng);
      if (c < 0.08f) {
        runner().ClickAt(spot());  // a tap (steps its frame)
        ASSERT_NO_FATAL_FAILURE(CheckThePhase(frame));
        ASSERT_NO_FATAL_FAILURE(AfterFrame(frame));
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
      ASSERT_NO_FATAL_FAILURE(AfterFrame(frame));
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

  // Every fight the taps enter begins with the fighter the test asked for.
  virtual void FightStarted() {
    if (fighter) player()->SetStatus(fighter->first, fighter->second);
  }
  // After every frame of the taps, in the fight or off it.
  virtual void AfterFrame(int /*frame*/) {}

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

  static void CollectButtons(Engine::SceneObject* o, std::vector<Engine::SceneObject*>& out) {
    if (!o->ActiveInHierarchy()) return;
    // Both settings buttons open panels that hold nothing of the outcomes.
    if (o->GetComponent<Engine::Button>() && o->name != "SetupButton" && o->name != "SettingsButton") out.push_back(o);
    for (Engine::SceneObject* c : o->Children()) CollectButtons(c, out);
  }

  Engine::Ref<Script::EnemyBar> watched;
  bool stockProps = false;
  bool tapButtons = false;  // some of the taps go to a button on screen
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
  int eventPanelFrames = 0;
  int eventPanelCloses = 0;
  bool eventPanelWasShown = false;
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
  EXPECT_GT(eventPanelFrames, 0) << "the marker never stood on a board event it had drawn";
  EXPECT_GT(eventPanelCloses, 0) << "the event panel was never closed by its button";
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

// Taps that restart a fight start a run of its own seed: with seeds 2, 4 and 6 no run of the taps
// has the marker meet a board event, so the panel's checks would see nothing.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicks, ::testing::Values(1u, 3u, 5u));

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

// The outcome panels under the taps: a fighter who loses and wins (worlds of one slime each,
// tests/data/Script/Fight/OneSlimeWorlds, and weak and strong fighters by turns), the settings, the revive, restart,
// next world and the ways back, with rewarded videos that play out in their own time. The taps may leave a fight while
// a video is on its way, so payouts come after their panel is gone. At every frame: a registration whose owner is gone
// never runs, no world 0 is stored while a run is on, one revive per fight at most, and the panels show what their
// state says.
class RandomOutcomes : public RandomClicks {
 protected:
  RandomOutcomes() : RandomClicks(Options{.recordOverlay = FightTestData("Script/Fight/OneSlimeWorlds")}) {
    tapButtons = true;
  }

  Script::OptionsUIMgr* options() { return scene().FindComponent<Script::OptionsUIMgr>(); }
  bool Shown(std::string_view path) {
    Engine::SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }

  void FightStarted() override {
    // Weak fighters fall to the slime's first blow, strong ones kill it at their first strike.
    player()->SetStatus(10, fights % 2 ? 3 : 60);
    revivesThisFight = 0;
    wasLose = false;
    // A payout registration of this fight's panels, which says so if it ever runs once they are gone.
    Engine::Ref<Script::OptionsUIMgr> owner = options();
    Script::Ads::ADMgr::Of(game())->ADRewardEffect(options(), [this, owner] {
      ++probeRuns;
      if (!owner) ++staleRuns;
    });
  }

  void AfterFrame(int frame) override {
    PlayTheVideoPlatform();
    const int world = KeepFileMgr::Of(game()).GetWorldID();
    // Restart and next world store the world they go to before the loading screen.
    if (scene().Index() == 2) {
      ASSERT_NE(world, 0) << "frame " << frame;
    }
    // The fight the phase watch has seen begin (a new one is taken up at its first frame).
    if (scene().Index() != 3 || !started || !enemyBar() || enemyBar() != watched.Get()) return;
    Script::OptionsUIMgr* o = options();
    const bool lose = o->LoseOpen(), win = Shown("Canvas/WinPanel"), settings = Shown("Canvas/LosePanel") && !lose;
    if (!lose && !win && !o->Leaving()) {
      ASSERT_NE(world, 0) << "a run is on, frame " << frame;
      ASSERT_GT(player()->Attribute(), 0) << "standing, frame " << frame;
      ASSERT_TRUE(player()->fighter->ActiveSelf()) << "frame " << frame;
    }
    if (lose) {
      ASSERT_TRUE(Shown("Canvas/LosePanel")) << "frame " << frame;
      ASSERT_TRUE(Shown("LoseText")) << "frame " << frame;
      ASSERT_EQ(Shown("ReviveButton"), !player()->isRevive) << "frame " << frame;
      ASSERT_EQ(Shown("ReStartButton"), player()->isRevive) << "frame " << frame;
      ASSERT_FALSE(Shown("HideUIButton")) << "frame " << frame;
      ASSERT_FALSE(Shown("SetupButton")) << "frame " << frame;
      ASSERT_NE(o->nowWorld, 0) << "frame " << frame;
      if (!wasLose) ++defeats;
    } else if (wasLose && !o->Leaving()) {
      // Only the revive closes the lose panel within its fight.
      ++revives;
      ASSERT_LE(++revivesThisFight, 1) << "frame " << frame;
      ASSERT_TRUE(player()->isRevive) << "frame " << frame;
    }
    if (settings) {
      ASSERT_TRUE(Shown("HideUIButton")) << "frame " << frame;
      ASSERT_TRUE(Shown("ReStartButton")) << "frame " << frame;
      ASSERT_FALSE(Shown("ReviveButton")) << "frame " << frame;
      ASSERT_FALSE(Shown("LoseText")) << "frame " << frame;
      if (!wasSettings) ++settingsOpened;
    }
    if (win) {
      ASSERT_FALSE(Shown("SetupButton")) << "frame " << frame;
      ASSERT_EQ(Shown("NextWorldButton"), o->next != 0) << "frame " << frame;
      if (!wasWin) ++wins;
    }
    wasLose = lose;
    wasWin = win;
    wasSettings = settings;
  }

  // The platform's events, for whichever ad is loading or showing, at random moments.
  virtual void PlayTheVideoPlatform() {}

  int probeRuns = 0;
  int staleRuns = 0;
  int defeats = 0;
  int revives = 0;
  int revivesThisFight = 0;
  int wins = 0;
  int settingsOpened = 0;
  bool wasLose = false;
  bool wasWin = false;
  bool wasSettings = false;
};

// The desktop's sponsored clip: it covers the game, counts down and pays at its end; a tap on its
// close button ends it early for nothing.
class RandomOutcomesWithTheClip : public RandomOutcomes {
 protected:
  void BeforeLoad() override {
    auto clip = std::make_unique<Engine::RewardedVideoLocalProvider>(game());
    clip->clipSeconds = 1.5f;
    provider = clip.get();
    game().SetRewardedVideo(std::move(clip));
    Scenes::AddADMgr(game().PersistentScene(), -1);
  }
  void PlayTheVideoPlatform() override {
    if (provider->Overlay()) ++clipFrames;
  }
  Engine::RewardedVideoLocalProvider* provider = nullptr;
  int clipFrames = 0;
};

TEST_P(RandomOutcomesWithTheClip, ThePanelsKeepTheirInvariants) {
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(TapAtRandom());
  EXPECT_EQ(staleRuns, 0);
  EXPECT_GT(probeRuns, 0) << "no clip ever paid";
  EXPECT_GT(clipFrames, 0);
  EXPECT_GT(defeats, 2);
  EXPECT_GT(revives, 0);
  EXPECT_GT(wins, 2);
  EXPECT_GT(settingsOpened, 0);
  EXPECT_GT(fights, 3) << "the panels took the taps out of a fight and back into another";
  EXPECT_EQ(log.Count("refused"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomOutcomesWithTheClip, ::testing::Values(1u, 2u, 3u));

// The platform's events one by one at random moments: loads that fail or succeed, shows that
// fail, rewards verified or not, closes; whatever ad they concern, of this fight or a gone one.
class RandomOutcomesWithStrayPayouts : public RandomOutcomes {
 protected:
  void BeforeLoad() override { ads = &testGame().AddADMgr(Engine::RewardedVideoScriptedProvider::Auto::Off); }
  void PlayTheVideoPlatform() override {
    if (ads->loadCalls != loadCalls) {
      loadCalls = ads->loadCalls;
      requestedIn = enemyBar();
    }
    std::uniform_real_distribution<float> chance(0, 1);
    if (chance(events) > 0.06f) return;
    switch (std::uniform_int_distribution<int>(0, 9)(events)) {
      case 0:
        ads->FailLoad(40001, "no fill");
        break;
      case 1:
      case 2:
      case 3:
        ads->FinishLoad();
        break;
      case 4:
        ads->Shown();
        break;
      case 5:
        ads->VideoError();
        break;
      case 6:
      case 7:
      case 8:
        if (ads->RewardVerified(chance(events) < 0.8f)) {
          ++payouts;
          if (!requestedIn) ++payoutsAfterTheirFight;
        }
        break;
      default:
        ads->Closed();
        break;
    }
  }
  Engine::RewardedVideoScriptedProvider* ads = nullptr;
  std::mt19937 events{GetParam() * 7919u};
  int loadCalls = 0;
  Engine::Ref<Script::EnemyBar> requestedIn;  // the fight whose tap asked for the last load
  int payouts = 0;
  int payoutsAfterTheirFight = 0;
};

TEST_P(RandomOutcomesWithStrayPayouts, ThePanelsKeepTheirInvariants) {
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(TapAtRandom());
  EXPECT_EQ(staleRuns, 0);
  EXPECT_GT(payouts, 3);
  EXPECT_GT(payoutsAfterTheirFight, 0) << "no payout came once its fight was gone";
  EXPECT_GT(defeats, 2);
  EXPECT_GT(revives, 0);
  EXPECT_GT(wins, 2);
  EXPECT_EQ(log.Count("refused"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomOutcomesWithStrayPayouts, ::testing::Values(1u, 2u, 3u));

}  // namespace
