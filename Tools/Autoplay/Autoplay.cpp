/*
 * Plays whole runs by sitting between the simulator's bot and the game. Play picks a world and
 * hands the run to the bot, whose frames come back through Frame into Step: one fixed game step,
 * the report lines for what it changed, then the sleep. After a bot frame, Settings may take over
 * for a few frames of its own, which also go through Step. where_ holds the screen as of the last
 * frame and is what later frames are compared with, so it has to be set before the bot starts.
 */
#include "Tools/Autoplay/Autoplay.h"

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/RunSnapshot.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneIndex.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"
#include "Assets/Script/Select/Init.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Scene.h"
#include "Tools/Sim/Bot.h"

namespace Tools {

namespace {

using Script::FightScene;
using Script::LoadingScene;
using Script::SelectScene;

// Joins with commas and no spaces, so 3, 0, 1 gives "3,0,1"; an empty list gives "-" so that the
// report line keeps its field.
std::string List(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out.empty() ? "-" : out;
}

bool Shown(const Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

// The object counts as below itself, so a hit on a button and a hit on its caption both pass.
bool IsBelow(const Engine::SceneObject* object, const Engine::SceneObject* ancestor) {
  for (const Engine::SceneObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

Autoplay::Autoplay(Engine::Game& game, uint64_t seed, int runs, std::chrono::microseconds pace,
                   std::function<void(const std::string&)> report)
    : game_(game), rng_(seed), runs_(runs), pace_(pace), report_(std::move(report)) {
  game_.Rand().Seed(seed);
}

// One draw in [0, 1) decides: 0.1 goes to the random policy, 0.6 to the greedy one. The generator
// is the one the bot passes in, not Autoplay's rng_.
size_t Autoplay::Mixed::Choose(const std::vector<Sim::Choice>& choices, const Sim::View& view, std::mt19937_64& rng) {
  if (std::uniform_real_distribution<double>(0, 1)(rng) < 0.25) return random_.Choose(choices, view, rng);
  return greedy_.Choose(choices, view, rng);
}

Autoplay::Outcome Autoplay::Play() {
  game_.LoadScene(Script::StartScene);
  // Set and reported by hand, because ReportAfterFrame speaks only when the screen differs from
  // where_.
  where_ = Where();
  report_("at " + std::to_string(game_.ActiveScene().Index()) + " " + where_);
  std::this_thread::sleep_for(pace_);
  Sim::Bot bot(game_, policy_, rng_(), Sim::Bot::Limits{}, [this] { Frame(); });
  for (int ended = 0; runs_ == 0 || ended < runs_;) {
    // The run in progress, or a world the select screen offers: mostly the highest.
    int world = Script::KeepFileMgr::Of(game_).GetWorldID();
    // World 0 means no run is in progress. The clamp keeps max at 1 or more, which the
    // distribution needs as its upper bound. With max 3 the highest world comes up in 0.7 + 0.3 /
    // 3 = 0.8 of the draws.
    if (world == 0) {
      const int max = std::clamp(Script::KeepFileMgr::Of(game_).GetNowMaxWorld(), 1, Script::KeepFileMgr::MaxWorld);
      world = Chance(0.7) ? max : std::uniform_int_distribution<int>(1, max)(rng_);
    }
    // Settings sets this during PlayRun, so it must be cleared before each run or a finished run
    // would be skipped below.
    leftFromSettings_ = false;
    const Sim::RunResult run = bot.PlayRun(world, Chance(0.6));
    if (run.stuck) {
      report_("stuck: " + run.cause);
      return Outcome::Stuck;
    }
    // Restart or return from the settings ends PlayRun with no outcome set; reporting it would
    // read as a defeat and use up one of the runs.
    if (leftFromSettings_) continue;
    // levelReached counts from 1, the start line's level from 0: a fight ended at NowLevel() 4 has
    // levelReached 5 and is printed as level 4.
    report_(std::string("end ") + (run.won ? "win" : "lose") + " world " + std::to_string(fightWorld_) + " level " +
            std::to_string(run.levelReached - 1));
    ++ended;
  }
  return Outcome::Done;
}

bool Autoplay::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

// Settings runs its frames through Step, not Frame, so it does not start itself again; the bot
// counts the whole detour as one frame.
void Autoplay::Frame() {
  Step();
  if (!inSettings_) Settings();
}

void Autoplay::Step() {
  const Engine::Scene* before = &game_.ActiveScene();
  const std::string was = where_;
  game_.Frame(Engine::FixedStepLoop::kStep);
  ReportAfterFrame(before);
  // A new screen is looked at a little longer.
  std::chrono::microseconds sleep = pace_;
  // The extra is 300 to 2000 microseconds. It is drawn from rng_, so on the same seed a paced run
  // and an unpaced one draw different numbers from here on.
  if (where_ != was && pace_.count() > 0)
    sleep += std::chrono::microseconds(std::uniform_int_distribution<int>(300, 2000)(rng_));
  if (sleep.count() > 0) std::this_thread::sleep_for(sleep);
}

void Autoplay::Tap(const Engine::SceneObject& object) {
  const Engine::Vec2 at = game_.WindowRectOf(object).Center();
  game_.QueuePointer(Engine::PointerPhase::Pressed, at);
  game_.QueuePointer(Engine::PointerPhase::Released, at);
  Step();
}

bool Autoplay::Reachable(const Engine::SceneObject* object) const {
  if (!Shown(object)) return false;
  Engine::SceneObject* hit = game_.HitTest(game_.WindowRectOf(*object).Center());
  return hit && IsBelow(hit, object);
}

void Autoplay::Settings() {
  // Only while the fighter's turn waits for the move button, and seldom.
  if (where_ != "fight" && where_ != "event") return;
  Engine::Scene& scene = game_.ActiveScene();
  auto* enemyBar = scene.FindComponent<Script::EnemyBar>();
  if (!enemyBar || enemyBar->Phase() != Script::TurnPhase::PlayerInput) return;
  Engine::SceneObject* button = scene.FindDeep("SetupButton");
  // Chance comes last, so a number is drawn only on frames where both buttons can be tapped; 0.02
  // means about one such frame in fifty.
  if (!Reachable(button) || !Reachable(scene.FindDeep("MoveTableButton")) || !Chance(0.02)) return;
  inSettings_ = true;
  Tap(*button);
  for (int look = std::uniform_int_distribution<int>(2, 10)(rng_); look > 0; --look) Step();
  auto* options = game_.ActiveScene().FindComponent<Script::OptionsUIMgr>();
  Engine::SceneObject* panel = options ? options->loseAndSetuppanel.Get() : nullptr;
  const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
  const char* pick = r < 0.8 ? "HideUIButton" : r < 0.9 ? "ReStartButton" : "ReturnButton";
  // Tries the picked button, then falls back to closing the panel. The screen is checked again
  // because it may have changed while looking. An r of 0.85 picks ReStartButton, 0.95
  // ReturnButton.
  for (const char* name : {pick, "HideUIButton"}) {
    if (where_ != "settings" || !panel) break;
    if (Engine::SceneObject* o = panel->FindDeep(name); Reachable(o)) {
      leftFromSettings_ = std::string(name) != "HideUIButton";
      Tap(*o);
      break;
    }
  }
  inSettings_ = false;
}

// In the fight the order of the tests decides what is named when several things are open: outcome
// panels first, then shop or reward, then event. An index other than the three named scenes reads
// as "start".
std::string Autoplay::Where() const {
  Engine::Scene& scene = game_.ActiveScene();
  switch (scene.Index()) {
    case SelectScene:
      return Shown(scene.FindDeep("EquipmentBar")) ? "equipment" : "select";
    case LoadingScene:
      return "loading";
    case FightScene: {
      auto* options = scene.FindComponent<Script::OptionsUIMgr>();
      if (options && Shown(options->winPanel.Get())) return "win";
      // Defeat and settings share one panel; LoseOpen tells them apart.
      if (options && Shown(options->loseAndSetuppanel.Get())) return options->LoseOpen() ? "lose" : "settings";
      auto* shop = scene.FindComponent<Script::Prop::ShowPropBar>();
      if (shop && shop->IsActive()) return shop->IsShopOpen() ? "shop" : "reward";
      auto* event = scene.FindComponent<Script::MoveTable::GameEventUI>();
      if (event && event->IsActive()) return "event";
      return "fight";
    }
    default:
      return "start";
  }
}

void Autoplay::ReportAfterFrame(const Engine::Scene* before) {
  Engine::Scene& scene = game_.ActiveScene();
  if (std::string where = Where(); where != where_) {
    where_ = where;
    report_("at " + std::to_string(scene.Index()) + " " + where_);
  }

  if (scene.Index() == SelectScene) {
    auto* init = scene.FindComponent<Script::Select::Init>();
    // A different Init object means the world select was built anew, so its lines are due again.
    if (init != select_.Get()) {
      select_ = init;
      selectReported_ = equipmentReported_ = false;
    }
    if (init && !selectReported_ && Shown(init->panel.Get())) {
      selectReported_ = true;
      report_("select now " + std::to_string(init->NowWorld()) + " max " + std::to_string(init->MaxWorld()) + " bank " +
              (init->worldMoneyText ? init->worldMoneyText->text : std::string("-")));
    }
    // Leaving the equipment screen re-arms the line, so each opening is reported.
    if (where_ != "equipment") {
      equipmentReported_ = false;
    } else if (!equipmentReported_) {
      equipmentReported_ = true;
      std::vector<int> levels;
      if (Engine::SceneObject* screen = scene.FindDeep("EquipmentBar"))
        if (auto* bar = screen->GetComponent<Script::Select::EquipmentUpgradeBar>())
          for (const auto& item : bar->Items()) levels.push_back(item ? item->NowLevel() : -1);
      report_("equipment levels " + List(levels));
    }
    return;
  }

  if (scene.Index() != FightScene) return;
  auto* levelMgr = scene.FindComponent<Script::LevelMgr>();
  if (!levelMgr) return;
  if (levelMgr != fight_.Get()) {
    // Made at the end of this frame: its set-up runs in the next one.
    fight_ = levelMgr;
    fightReported_ = false;
    // If the scene changed in this very frame, wait one more; fight_ now matches, so the next call
    // falls through to the report.
    if (before != &scene) return;
  }
  if (fightReported_) return;
  fightReported_ = true;
  fightWorld_ = Script::KeepFileMgr::Of(game_).GetWorldID();
  Script::Player* player = Script::FightContext::Of(scene).player.Get();
  auto* rucksack = scene.FindComponent<Script::MoveTable::Rucksack>();
  auto* props = scene.FindComponent<Script::Prop::ActionPropBar>();
  auto* enemyBar = scene.FindComponent<Script::EnemyBar>();
  Script::Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
  auto* snapshot = scene.FindComponent<Script::RunSnapshot>();
  std::vector<int> grades;
  if (rucksack)
    for (auto* value : rucksack->GetAllSlotValue()) grades.push_back(value ? value->nowLevel : -1);
  // A missing player, enemy or slot value prints as -1, so the line keeps its fields whatever the
  // fight holds.
  report_("start resumed " + std::to_string(Script::KeepFileMgr::Of(game_).IsReadFile ? 1 : 0) + " world " +
          std::to_string(fightWorld_) + " level " + std::to_string(levelMgr->NowLevel()) + " money " +
          std::to_string(player ? player->Money() : -1) + " attribute " +
          std::to_string(player ? player->Attribute() : -1) + " enemyAttack " +
          std::to_string(enemy && enemy->enemyStatusBar ? enemy->enemyStatusBar->attack : -1) + " grades " +
          List(grades) + " props " + List(props ? props->GetHavePropIds() : std::vector<int>{}) + " exact " +
          std::to_string(snapshot && snapshot->Resumed() ? 1 : 0));
}

}  // namespace Tools
