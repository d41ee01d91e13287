/*
 * Plays runs of the game through its screens, by queued pointer taps. PlayRun loops over the
 * active scene: the scene's handler collects what can be tapped, asks the policy to choose and
 * taps it, then returns a Step. Waited makes the loop run a frame; Acted and RunOver mean that Tap
 * has already run one. Frames pass only through Wait, whose count is the clock for the stuck
 * limits. In a fight, CacheFight must have run for the active scene before the cached components
 * are read, and Decide remembers the last tap and screen to drop taps that change nothing.
 */
#include "Tools/Sim/Bot.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/Prop.h"
#include "Assets/Script/Fight/Prop/Reward.h"
#include "Assets/Script/Fight/Prop/ShopItem.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneIndex.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Init.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Tools::Sim {

namespace {

using Script::FightScene;
using Script::LoadingScene;
using Script::SelectScene;

// Frames a revive's video may take before the bot looks at the lose panel again.
constexpr uint64_t kReviveWait = 60 * 60;

bool Shown(const Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

// The number a label shows ("1.2K" reads as 1200), or -1 when it shows none.
int LabelNumber(const Engine::TextLabel* label) {
  if (!label || label->text.empty()) return -1;
  const std::string& t = label->text;
  char* end = nullptr;
  // strtod stops at the first character that is no part of the number: "2.5M" gives 2.5 with end
  // at the M, so 2500000. If it consumed nothing, the label holds no number.
  double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return -1;
  if (*end == 'K') v *= 1000;
  if (*end == 'M') v *= 1000000;
  return static_cast<int>(v);
}

// Whether a price label is in the colour that says "too dear".
bool Warned(const Engine::TextLabel* label, Engine::Color tooDear) {
  return label && label->color.r == tooDear.r && label->color.g == tooDear.g && label->color.b == tooDear.b;
}

// A button that is not interactable still takes the pointer, so a hit test alone would not tell
// that tapping it does nothing.
bool IsButton(const Engine::SceneObject* object) {
  if (!object) return false;
  const auto* b = object->GetComponent<Engine::Button>();
  return b && b->interactable;
}

bool IsBelow(const Engine::SceneObject* object, const Engine::SceneObject* ancestor) {
  for (const Engine::SceneObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Every shown object below `root` that takes the pointer, in drawing order.
void CollectTappable(Engine::SceneObject* root, std::vector<Engine::SceneObject*>& out) {
  if (!root->ActiveInHierarchy()) return;
  if (root->TakesPointer()) out.push_back(root);
  for (Engine::SceneObject* c : root->ChildObjects()) CollectTappable(c, out);
}

// "level 3: wolf": the level and the figure of the enemy that won.
std::string Defeat(Engine::AssetStore& assets, int world, int level) {
  std::string cause = "level " + std::to_string(level);
  Script::DAO::Dao dao(assets);
  auto data = dao.GetWorldData(world);
  // Levels count from 1 here. Unknown world data or a level outside the list leaves the plain
  // "level N".
  if (!data || level < 1 || level > static_cast<int>(data->enemyDatas.size())) return cause;
  std::string name = data->enemyDatas[static_cast<size_t>(level - 1)]->savePath;
  // Keeps what lies between the last slash and the first dot after it: "a/b/wolf.x.y" becomes
  // "wolf".
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  return name.empty() ? cause : cause + ": " + name;
}

}  // namespace

Bot::Bot(Engine::Game& game, Policy& policy, uint64_t seed, Limits limits, FrameHost host)
    : game_(game), host_(std::move(host)), policy_(policy), rng_(seed), limits_(limits) {
  // Without a host, a frame is one fixed step of the game. A host that is passed in has to run the
  // game itself, since nothing else here does.
  if (!host_) host_ = [&game] { game.Frame(Engine::FixedStepLoop::kStep); };
}

void Bot::Wait() {
  host_();
  ++frames_;
}

// Runs its frame through Wait, so callers must not wait again. That frame may destroy the object:
// whatever is needed from it has to be read before.
void Bot::Tap(const Engine::SceneObject& object) {
  ++taps_;
  // A press and its release in one frame: a short tap, as a finger gives it.
  const Engine::Vec2 at = game_.WindowRectOf(object).Center();
  game_.QueuePointer(Engine::PointerPhase::Pressed, at);
  game_.QueuePointer(Engine::PointerPhase::Released, at);
  Wait();
}

bool Bot::Reachable(const Engine::SceneObject& object) const {
  Engine::SceneObject* hit = game_.HitTest(game_.WindowRectOf(object).Center());
  return hit && IsBelow(hit, &object);
}

// Starts from whichever scene the game is in and plays until the world select returns, the next
// world's loading screen comes up, or a limit is passed. One bot may play run after run: the
// fields below are reset here, while lastScene_ and the cached fight stay and are checked against
// the active scene.
RunResult Bot::PlayRun(int world, bool shopEquipment) {
  RunResult run;
  run.world = world;
  run.bankBefore = Script::KeepFileMgr::Of(game_).GetWorldMoney();
  {
    Script::DAO::Dao dao(game_.Assets());
    if (auto data = dao.GetWorldData(world)) run.levels = static_cast<int>(data->enemyDatas.size());
  }
  const uint64_t start = frames_;
  const int tapsAtStart = taps_;
  propPending_ = false;
  lastDecision_ = frames_;
  videosThisVisit_ = 0;
  reviveAsked_ = false;
  over_ = false;
  lastTap_ = nullptr;
  screenKey_.clear();
  futile_.clear();
  bool equipmentVisited = !shopEquipment;
  // Tells the world select before the fight from the one after it.
  bool entered = false;
  const uint64_t idleFrames = static_cast<uint64_t>(limits_.idleSeconds / Engine::FixedStepLoop::kStep);
  const uint64_t runFrames = static_cast<uint64_t>(limits_.runSeconds / Engine::FixedStepLoop::kStep);
  for (;;) {
    // The idle clock restarts on a scene change and on a move in the fight, not on other taps, so
    // endless tapping without a turn also ends as stuck.
    if (frames_ - lastDecision_ > idleFrames || frames_ - start > runFrames) {
      run.stuck = true;
      run.cause = "stuck in scene " + std::to_string(game_.ActiveScene().Index());
      if (game_.ActiveScene().Index() == FightScene && enemyBar_)
        run.cause += std::string(" (") + Script::TurnPhaseName(enemyBar_->Phase()) + ")";
      break;
    }
    const int scene = game_.ActiveScene().Index();
    if (scene != lastScene_) {
      lastScene_ = scene;
      lastDecision_ = frames_;
    }
    Step step = Step::Waited;
    if (scene == SelectScene) {
      if (entered) break;  // back on the world select: the run is banked
      step = OnSelect(run, equipmentVisited, shopEquipment);
    } else if (scene == LoadingScene) {
      // levelReached is set by OnFight, so both tests together mean a fight has been seen with its
      // level. The loading screen is left untouched: the next PlayRun begins with entered false
      // and taps through it.
      if (entered && run.levelReached > 0) break;  // on to the next world straight from the win panel
      // Filled by OnSelect when EnterButton is tapped; still empty if the run began on the loading
      // screen, as after going straight to the next world.
      if (run.equipment.empty()) {
        Script::DAO::Dao dao(game_.Assets());
        run.equipment =
            Script::KeepFileMgr::Of(game_).GetEquipmentGrade(static_cast<int>(dao.GetEquipmentDatas().size()));
        run.bankBefore = Script::KeepFileMgr::Of(game_).GetWorldMoney();
      }
      step = OnLoading();
    } else if (scene == FightScene) {
      if (!entered) run.world = Script::KeepFileMgr::Of(game_).GetWorldID();  // the world the fight plays
      entered = true;
      // For EnterFight: stop at the first turn that waits for input, with nothing tapped in the
      // fight.
      if (stopAtFirstTurn_) {
        if (!fightRoot_ || &fightRoot_->GetScene() != &game_.ActiveScene()) CacheFight();
        if (enemyBar_ && enemyBar_->Phase() == Script::TurnPhase::PlayerInput && Shown(moveButton_.Get())) break;
        Wait();
        continue;
      }
      step = OnFight(run);
    }
    if (step == Step::RunOver) {
      // The panel's tap goes on to the world select or the next world's loading screen.
      continue;
    }
    if (step == Step::Waited) Wait();
  }
  run.frames = frames_ - start;
  run.taps = taps_ - tapsAtStart;
  run.bankAfter = Script::KeepFileMgr::Of(game_).GetWorldMoney();
  return run;
}

// Leaves the game with the controls shown and the first choice still open. False when a limit was
// passed on the way or another scene is active.
bool Bot::EnterFight(int world) {
  stopAtFirstTurn_ = true;
  RunResult run = PlayRun(world, false);
  stopAtFirstTurn_ = false;
  return !run.stuck && game_.ActiveScene().Index() == FightScene;
}

// Does one thing per call, in this order: skip the opening, wait for the panel, serve an open
// equipment screen, open that screen once, page towards the world, enter.
Bot::Step Bot::OnSelect(RunResult& run, bool& equipmentVisited, bool shopEquipment) {
  Engine::Scene& scene = game_.ActiveScene();
  if (Engine::SceneObject* clip = scene.FindDeep("StartMove"); Shown(clip)) {
    Tap(*clip);  // skips the opening
    return Step::Acted;
  }
  auto* init = scene.FindComponent<Script::Select::Init>();
  if (!init || !Shown(init->panel.Get())) return Step::Waited;
  Engine::SceneObject* equipmentScreen = scene.FindDeep("EquipmentBar");
  if (Shown(equipmentScreen)) return Equipment(run);
  View view;
  view.bank = Script::KeepFileMgr::Of(game_).GetWorldMoney();
  if (!equipmentVisited) {
    // Set before the button is tried, so the visit is considered once a run even if the policy
    // declines or the button cannot be reached.
    equipmentVisited = true;
    if (shopEquipment && policy_.WantsEquipment(view))
      if (Engine::SceneObject* open = scene.FindDeep("EquipmentButton"); Shown(open) && Reachable(*open)) {
        videosThisVisit_ = 0;
        Tap(*open);
        return Step::Acted;
      }
  }
  // One page per call: wanting world 4 with 2 shown taps RightButton twice, then EnterButton.
  const char* page = init->NowWorld() < run.world   ? "RightButton"
                     : init->NowWorld() > run.world ? "LeftButton"
                                                    : "EnterButton";
  Engine::SceneObject* button = init->panel->FindDeep(page);
  if (!Shown(button) || !Reachable(*button)) return Step::Waited;  // the world is not unlocked: stuck
  // Recorded just before the run is entered, so grades and bank already include what the equipment
  // screen changed.
  if (page == std::string("EnterButton")) {
    Script::DAO::Dao dao(game_.Assets());
    run.equipment = Script::KeepFileMgr::Of(game_).GetEquipmentGrade(static_cast<int>(dao.GetEquipmentDatas().size()));
    run.bankBefore = view.bank;
  }
  Tap(*button);
  return Step::Acted;
}

// Taps one thing per call; PlayRun comes back here until the screen is no longer shown.
Bot::Step Bot::Equipment(RunResult& run) {
  Engine::Scene& scene = game_.ActiveScene();
  Engine::SceneObject* screen = scene.FindDeep("EquipmentBar");
  std::vector<Choice> choices;
  std::vector<Engine::SceneObject*> tappable;
  CollectTappable(screen, tappable);
  for (Engine::SceneObject* o : tappable) {
    if (!Reachable(*o)) continue;
    Choice c;
    c.object = o;
    auto* item = o->Parent() ? o->Parent()->GetComponent<Script::Select::EquipmentItem>() : nullptr;
    if (item && o->name == "MoneyButton") {
      if (item->IsMax()) continue;
      c.kind = ChoiceKind::EquipmentBuy;
      c.index = item->Position();
      c.price = LabelNumber(item->moneyText.Get());
      // Levels that are too dear stay on the list with affordable false; weighing that is left to
      // the policy.
      c.affordable = !Warned(item->moneyText.Get(), Script::Select::EquipmentItem::TooDearColor);
    } else if (item && o->name == "AdButton") {
      if (item->IsMax() || videosThisVisit_ > 0) continue;  // one free level a visit
      c.kind = ChoiceKind::EquipmentVideo;
      c.index = item->Position();
      c.price = 0;
    } else if (o->name == "CloseButton") {
      c.kind = ChoiceKind::EquipmentDone;
    } else {
      continue;  // the rows themselves, the backdrop
    }
    choices.push_back(c);
  }
  // The policy is not asked about an empty list: its answer is used straight as an index and must
  // be below the list's size.
  if (choices.empty()) return Step::Waited;
  View view;
  view.bank = Script::KeepFileMgr::Of(game_).GetWorldMoney();
  const Choice& pick = choices[policy_.Choose(choices, view, rng_)];
  if (pick.kind == ChoiceKind::EquipmentVideo) {
    ++videosThisVisit_;
    ++run.videos;
  }
  Tap(*pick.object);
  return Step::Acted;
}

Bot::Step Bot::OnLoading() {
  auto* loading = game_.ActiveScene().FindComponent<Script::SceneLoad::LoadingScreen>();
  // The prompt's text is the sign that a tap will be taken; until the label shows it, frames just
  // pass.
  if (!loading || !loading->loadingText || loading->loadingText->text != Script::SceneLoad::LoadingScreen::TapPrompt)
    return Step::Waited;
  Engine::SceneObject* text = &loading->loadingText->Object();
  Tap(*text);  // a tap anywhere lets the fight in
  return Step::Acted;
}

// The scene is searched once per fight scene, and the fight code reads these fields afterwards. A
// field is null when the scene lacks the component, so users test it first.
void Bot::CacheFight() {
  Engine::Scene& scene = game_.ActiveScene();
  std::vector<Engine::SceneObject*> roots = scene.Roots();
  // The first root stands for the whole scene: its scene is compared with the active one to see
  // when the cache is stale.
  fightRoot_ = roots.empty() ? nullptr : roots.front();
  enemyBar_ = scene.FindComponent<Script::EnemyBar>();
  levelMgr_ = scene.FindComponent<Script::LevelMgr>();
  options_ = scene.FindComponent<Script::OptionsUIMgr>();
  upgrade_ = scene.FindComponent<Script::MoveTable::UpgradeUI>();
  shop_ = scene.FindComponent<Script::Prop::ShowPropBar>();
  propBar_ = scene.FindComponent<Script::Prop::ActionPropBar>();
  rucksack_ = scene.FindComponent<Script::MoveTable::Rucksack>();
  buffBar_ = scene.FindComponent<Script::Buff::BuffBar>();
  moveButton_ = scene.FindDeep("MoveTableButton");
  Script::DAO::Dao dao(game_.Assets());
  slotKinds_.clear();
  for (const auto& d : dao.GetRucksackSlotValueDataList()) slotKinds_[d->id] = d->effect;
  propKinds_.clear();
  for (const auto& d : dao.GetPropDataList())
    propKinds_[d->id] = {d->propScript, d->parameterList.empty() ? 0.f : d->parameterList.front()};
  upgradeButton_ = upgrade_ ? upgrade_->Object().FindDeep("UpgradeButton") : nullptr;
}

// Reads the live components, not the labels; whatever is missing leaves its fields at their
// defaults.
View Bot::FightView() const {
  View v;
  if (Script::Player* p = Script::FightContext::Of(game_.ActiveScene()).player.Get()) {
    v.money = p->Money();
    v.attribute = p->Attribute();
  }
  // Counted from 1, so NowLevel() 0 gives 1, and 0 is left to mean no level manager.
  v.level = levelMgr_ ? levelMgr_->NowLevel() + 1 : 0;
  if (enemyBar_)
    if (Script::Enemy* e = enemyBar_->GetEnemy(); e && e->enemyStatusBar) {
      v.enemyAttack = e->enemyStatusBar->attack;
      if (e->enemyStatusBar->blood) {
        v.enemyHp = e->enemyStatusBar->blood->GetCurrentHp();
        v.enemyMaxHp = e->enemyStatusBar->blood->GetMaxHp();
      }
      if (e->enemyStatusBar->attackTimer) v.enemyTimer = e->enemyStatusBar->attackTimer->NowTime();
    }
  v.bank = Script::KeepFileMgr::Of(game_).GetWorldMoney();
  if (rucksack_) {
    v.marker = rucksack_->NowPosition();
    for (Script::MoveTable::SlotValue* value : rucksack_->GetAllSlotValue()) {
      // Pushed even for an empty slot, so the board keeps the order and length of GetAllSlotValue.
      SlotView slot;
      if (value) {
        auto kind = slotKinds_.find(value->id);
        if (kind != slotKinds_.end()) slot.kind = kind->second;
        slot.level = value->nowLevel;
        slot.levels = value->PhotoCount();
        // Upgradable slots give their current parameter, and a price only below the top level;
        // other slots give the first entry of propParameter, if there is one.
        if (auto* up = dynamic_cast<Script::MoveTable::CanUpgradeSlotValue*>(value)) {
          slot.value = up->GetNowParameter();
          if (!up->IsMax()) slot.price = up->GetNowMoney();
        } else if (value->propParameter && !value->propParameter->empty()) {
          slot.value = value->propParameter->front();
        }
      }
      v.board.push_back(slot);
    }
  }
  if (buffBar_)
    for (int id = 0; id < 6; ++id)
      if (buffBar_->GetBuff(id)) v.buffs.push_back(id);
  if (propBar_)
    for (int i = 0; i < propBar_->barSlotCount; ++i) {
      ++v.propSlots;
      if (propBar_->GetProp(i)) ++v.propsHeld;
    }
  return v;
}

void Bot::DescribeProp(int id, Choice& c) const {
  c.propId = id;
  if (auto it = propKinds_.find(id); it != propKinds_.end()) {
    c.what = it->second.first;
    c.parameter = it->second.second;
  }
}

// Must run while the fight scene is active, before the panel is tapped: it reads the player and
// the level from there. Later calls overwrite the values but keep the first cause.
void Bot::EndRun(RunResult& run, bool won) {
  run.won = won;
  if (Script::Player* p = Script::FightContext::Of(game_.ActiveScene()).player.Get()) run.moneyEnd = p->Money();
  if (!won && run.cause.empty()) {
    View v = FightView();
    run.cause = Defeat(game_.Assets(), run.world, v.level);
  }
}

// Works from the top layer down: outcome panels, then reward or shop, then the fight's controls.
// An open layer returns before the one below it is looked at.
Bot::Step Bot::OnFight(RunResult& run) {
  if (!fightRoot_ || &fightRoot_->GetScene() != &game_.ActiveScene()) CacheFight();
  if (!enemyBar_ || !levelMgr_) return Step::Waited;
  run.levelReached = std::max(run.levelReached, levelMgr_->NowLevel() + 1);
  // A prop that acted took the controls away (or ended the fight); one that could not act left
  // them as they were.
  SettlePendingProp(run, enemyBar_->Phase() == Script::TurnPhase::PlayerInput && Shown(moveButton_.Get()) &&
                             !(shop_ && shop_->IsActive()) &&
                             !(options_ && (Shown(options_->winPanel.Get()) || options_->LoseOpen())));

  std::vector<Choice> choices;
  // The run is over and the panel's tap has asked for the next scene: only frames until it comes.
  if (over_ || (options_ && options_->Leaving())) return Step::Waited;
  // The outcome panels first: they lie over everything.
  if (options_ && Shown(options_->winPanel.Get())) {
    EndRun(run, true);
    // The first letter tells the two names apart. With nextWorldOffered false the policy can
    // choose ReturnButton alone.
    for (const char* name : {"NextWorldButton", "ReturnButton"})
      if (Engine::SceneObject* o = options_->winPanel->FindDeep(name);
          IsButton(o) && Shown(o) && Reachable(*o) && (nextWorldOffered || name[0] != 'N'))
        choices.push_back({name[0] == 'N' ? ChoiceKind::NextWorld : ChoiceKind::Return, o});
    if (choices.empty()) return Step::Waited;
    Tap(*choices[policy_.Choose(choices, FightView(), rng_)].object);
    // The panel may still be shown on the next frames; this keeps it from being tapped again.
    over_ = true;
    return Step::RunOver;
  }
  if (options_ && Shown(options_->loseAndSetuppanel.Get()) && options_->LoseOpen()) {
    // A revive asked for: the video plays and its payout closes the panel.
    if (reviveAsked_ && frames_ - reviveAskedAt_ < kReviveWait) return Step::Waited;
    // Also the way out of a wait: after 3600 frames with the panel still open, the buttons are
    // offered again.
    reviveAsked_ = false;
    const std::pair<const char*, ChoiceKind> buttons[] = {{"ReviveButton", ChoiceKind::Revive},
                                                          {"ReStartButton", ChoiceKind::Restart},
                                                          {"ReturnButton", ChoiceKind::GiveUp}};
    for (const auto& [name, kind] : buttons)
      if (Engine::SceneObject* o = options_->loseAndSetuppanel->FindDeep(name);
          IsButton(o) && Shown(o) && Reachable(*o))
        choices.push_back({kind, o});
    if (choices.empty()) return Step::Waited;
    const Choice& pick = choices[policy_.Choose(choices, FightView(), rng_)];
    if (pick.kind == ChoiceKind::Revive) {
      // Counted when asked for; run.revives is counted later, once the panel has closed. A video
      // that brings no revive leaves 1 and 0.
      ++run.videos;
      reviveAsked_ = true;
      reviveAskedAt_ = frames_;
      Tap(*pick.object);
      return Step::Acted;
    }
    EndRun(run, false);
    Tap(*pick.object);
    over_ = true;
    return Step::RunOver;
  }
  if (reviveAsked_) {
    // The panel closed on the payout: the fighter stands again.
    reviveAsked_ = false;
    ++run.revives;
  }
  // The reward and the shop.
  if (shop_ && shop_->IsActive()) {
    Engine::SceneObject* context = shop_->context.Get();
    // The same bar serves for both; a visible close button marks the shop.
    const bool shopping = shop_->closeButton && Shown(&shop_->closeButton->Object());
    std::vector<Engine::SceneObject*> tappable;
    if (context) CollectTappable(context, tappable);
    int entry = 0;
    for (Engine::SceneObject* o : tappable) {
      if (!Reachable(*o)) continue;
      Choice c;
      c.object = o;
      auto* item = o->Parent() ? o->Parent()->GetComponent<Script::Fight::Prop::ShopItem>() : nullptr;
      if (auto* reward = o->GetComponent<Script::Prop::Reward>(); reward && !shopping) {
        c.kind = ChoiceKind::Reward;
        c.index = entry++;
        if (reward->GetPropData()) {
          c.grade = reward->GetPropData()->grade;
          DescribeProp(reward->GetPropData()->id, c);
        }
      } else if (item && shopping && IsButton(o)) {
        // A video costs nothing and counts as affordable. For the other button the price comes
        // from the item, but whether it is affordable is read from the label's colour.
        c.kind = o->name == "ADBuyButton" ? ChoiceKind::ShopVideo : ChoiceKind::ShopItem;
        c.price = c.kind == ChoiceKind::ShopVideo ? 0 : item->NowPrice();
        c.affordable =
            c.kind == ChoiceKind::ShopVideo ||
            !(item->moneyText && Warned(item->moneyText->text.Get(), Script::Fight::Prop::ShopItem::TooDearColor));
        if (item->GetPropData()) {
          c.grade = item->GetPropData()->grade;
          DescribeProp(item->GetPropData()->id, c);
        }
      } else {
        continue;
      }
      choices.push_back(c);
    }
    if (shopping && Reachable(shop_->closeButton->Object()))
      choices.push_back({ChoiceKind::ShopLeave, &shop_->closeButton->Object()});
    // Goes through Decide, so an offer that cannot be paid for is dropped after two taps without
    // effect.
    return Decide(choices, FightView(), run);
  }
  // The controls.
  if (enemyBar_->Phase() != Script::TurnPhase::PlayerInput || !Shown(moveButton_.Get())) return Step::Waited;
  choices.push_back({ChoiceKind::Move, moveButton_.Get()});
  if (upgrade_ && upgrade_->IsActive() && Shown(upgradeButton_.Get()) && Reachable(*upgradeButton_)) {
    Choice c{ChoiceKind::Upgrade, upgradeButton_.Get()};
    if (upgrade_->moneyText && upgrade_->moneyText->text) {
      c.price = LabelNumber(upgrade_->moneyText->text.Get());
      c.affordable = !Warned(upgrade_->moneyText->text.Get(), Script::MoveTable::UpgradeUI::TooDearColor);
    }
    // These details come from the current slot value; if it cannot be upgraded or the rucksack is
    // missing, they keep their defaults and the offer still stands.
    if (auto* value =
            rucksack_ ? dynamic_cast<Script::MoveTable::CanUpgradeSlotValue*>(rucksack_->GetNowSlotValue()) : nullptr) {
      if (auto kind = slotKinds_.find(value->id); kind != slotKinds_.end()) c.what = kind->second;
      c.slotLevel = value->nowLevel;
      c.slotLevels = value->PhotoCount();
      c.nowValue = value->GetNowParameter();
      c.nextValue = value->GetNextParameter();
    }
    choices.push_back(c);
  }
  if (propBar_ && propBar_->IsActive()) {
    std::vector<Engine::SceneObject*> tappable;
    CollectTappable(&propBar_->Object(), tappable);
    // Counts the props that can be reached, not the places in the bar: props in places 0 and 2 are
    // numbered 0 and 1.
    int slot = 0;
    for (Engine::SceneObject* o : tappable)
      if (auto* prop = o->GetComponent<Script::Prop::Prop>(); prop && Reachable(*o)) {
        Choice c{ChoiceKind::UseProp, o, slot++};
        DescribeProp(prop->id, c);
        choices.push_back(c);
      }
  }
  return Decide(choices, FightView(), run);
}

Bot::Step Bot::Decide(std::vector<Choice>& choices, const View& view, RunResult& run) {
  // A tap that changed nothing on screen is not offered again until something does: a prop that
  // cannot act now, an offer the fighter cannot pay for.
  const std::string key = ScreenKey(choices, view);
  // The key is built before the thinning below, or dropping a choice would itself look like a
  // change. Traced: tapping X leaves the key the same, so X stands at 1 and is offered again; a
  // second such tap makes it 2, and X is dropped until the key changes.
  if (key != screenKey_) {
    screenKey_ = key;
    futile_.clear();
  } else if (lastTap_) {
    ++futile_[lastTap_];
  }
  // Move is exempt, so at the controls the list cannot become empty. A shop or reward list can,
  // and then the bot waits.
  std::erase_if(choices, [this](const Choice& c) {
    auto it = futile_.find(c.object);
    return c.kind != ChoiceKind::Move && it != futile_.end() && it->second >= 2;
  });
  if (choices.empty()) return Step::Waited;
  // A prop tapped at the last decision that is still there, with the controls as they were, did
  // not act.
  SettlePendingProp(run, true);
  // Whatever was pending is closed by now: counted if its object is gone or hidden, forgotten if
  // it is still there.
  propPending_ = false;
  const Choice& pick = choices[policy_.Choose(choices, view, rng_)];
  if (pick.kind == ChoiceKind::Move) {
    lastDecision_ = frames_;
    ++run.turns;
    // The view was taken before the tap, so the curve holds the state each turn starts from.
    run.curve.push_back({view.level, view.money, view.attribute, view.enemyAttack, view.enemyHp});
  } else if (pick.kind == ChoiceKind::Upgrade) {
    // The panel takes the money only when there is enough of it.
    if (pick.price >= 0 && view.money >= pick.price) {
      ++run.upgrades;
      ++run.upgradesByKind[pick.what.empty() ? "?" : pick.what];
      run.moneySpent += pick.price;
    }
  } else if (pick.kind == ChoiceKind::UseProp) {
    ++run.propTaps;
    // Not counted as used yet: propsUsed grows only when SettlePendingProp sees that the prop
    // acted.
    propPending_ = true;
    pendingProp_ = pick.object;
  } else if (pick.kind == ChoiceKind::Reward) {
    ++run.propsTaken;
  } else if (pick.kind == ChoiceKind::ShopItem) {
    if (pick.affordable) {
      ++run.propsTaken;
      run.moneySpent += std::max(0, pick.price);
    }
  } else if (pick.kind == ChoiceKind::ShopVideo) {
    ++run.propsTaken;
    ++run.videos;
  }
  lastTap_ = pick.object;
  Tap(*pick.object);
  // A prop that plays out over frames (three dice) starts in the frame after the tap.
  if (pick.kind == ChoiceKind::UseProp) Wait();
  return Step::Acted;
}

// Taken as used when its object is gone or hidden, or when the controls were taken away; otherwise
// it stays pending for Decide to settle.
void Bot::SettlePendingProp(RunResult& run, bool controlsShown) {
  if (!propPending_) return;
  if (!pendingProp_ || !pendingProp_->ActiveInHierarchy() || !controlsShown) {
    propPending_ = false;
    ++run.propsUsed;
  }
}

// What the player sees that a tap could change: the numbers and what is on offer.
std::string Bot::ScreenKey(const std::vector<Choice>& choices, const View& v) {
  // Commas part the numbers, semicolons the offers: money 50 and attribute 7 begin "50,7,". Board
  // and buffs are not in the key, so a change in them alone reads as no change.
  std::string key = std::to_string(v.money) + "," + std::to_string(v.attribute) + "," + std::to_string(v.level) + "," +
                    std::to_string(v.enemyHp) + "," + std::to_string(v.enemyAttack) + "," +
                    std::to_string(v.enemyTimer) + "," + std::to_string(v.marker) + "," + std::to_string(v.propsHeld);
  for (const Choice& c : choices) key += ";" + std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(c.price);
  return key;
}

}  // namespace Tools::Sim
