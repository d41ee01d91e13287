#include "Tools/Sim/Bot.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Init.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Tools::Sim {

namespace {

constexpr int SelectScene = 1;
constexpr int LoadingScene = 2;
constexpr int FightScene = 3;

bool Shown(const Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

// The number a label shows ("1.2K" reads as 1200), or -1 when it shows none.
int LabelNumber(const Engine::TextLabel* label) {
  if (!label || label->text.empty()) return -1;
  const std::string& t = label->text;
  char* end = nullptr;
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

bool IsButton(const Engine::SceneObject* object) {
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
  for (Engine::SceneObject* c : root->Children()) CollectTappable(c, out);
}

// "level 3: wolf": the level and the figure of the enemy that won.
std::string Defeat(Engine::AssetStore& assets, int world, int level) {
  std::string cause = "level " + std::to_string(level);
  Script::DAO::Dao dao(assets);
  auto data = dao.GetWorldData(world);
  if (!data || level < 1 || level > static_cast<int>(data->enemyDatas.size())) return cause;
  std::string name = data->enemyDatas[static_cast<size_t>(level - 1)]->savePath;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  return name.empty() ? cause : cause + ": " + name;
}

}  // namespace

Bot::Bot(Engine::Game& game, Policy& policy, uint64_t seed, Limits limits)
    : game_(game), runner_(game), policy_(policy), rng_(seed), limits_(limits) {}

void Bot::Wait() {
  game_.Frame(runner_.FrameTime());
  ++frames_;
}

void Bot::Tap(const Engine::SceneObject& object) {
  runner_.ClickAt(game_.WindowRectOf(object).Center());
  ++frames_;
}

bool Bot::Reachable(const Engine::SceneObject& object) const {
  Engine::SceneObject* hit = game_.HitTest(game_.WindowRectOf(object).Center());
  return hit && IsBelow(hit, &object);
}

RunResult Bot::PlayRun(int world, bool shopEquipment) {
  RunResult run;
  run.world = world;
  run.bankBefore = Script::KeepFileMgr::GetWorldMoney();
  {
    Script::DAO::Dao dao(game_.Assets());
    if (auto data = dao.GetWorldData(world)) run.levels = static_cast<int>(data->enemyDatas.size());
  }
  const uint64_t start = frames_;
  lastDecision_ = frames_;
  videosThisVisit_ = 0;
  reviveOffered_ = false;
  bool equipmentVisited = !shopEquipment;
  bool entered = false;
  const uint64_t idleFrames = static_cast<uint64_t>(limits_.idleSeconds / runner_.FrameTime());
  const uint64_t runFrames = static_cast<uint64_t>(limits_.runSeconds / runner_.FrameTime());
  for (;;) {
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
      if (entered && run.levelReached > 0) break;  // on to the next world straight from the win panel
      if (run.equipment.empty()) {
        Script::DAO::Dao dao(game_.Assets());
        run.equipment = Script::KeepFileMgr::GetEquipmentGrade(static_cast<int>(dao.GetEquipmentDatas().size()));
        run.bankBefore = Script::KeepFileMgr::GetWorldMoney();
      }
      step = OnLoading();
    } else if (scene == FightScene) {
      entered = true;
      step = OnFight(run);
    }
    if (step == Step::RunOver) {
      // The panel's tap goes on to the world select or the next world's loading screen.
      continue;
    }
    if (step == Step::Waited) Wait();
  }
  run.frames = frames_ - start;
  run.bankAfter = Script::KeepFileMgr::GetWorldMoney();
  return run;
}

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
  view.bank = Script::KeepFileMgr::GetWorldMoney();
  if (!equipmentVisited) {
    equipmentVisited = true;
    if (shopEquipment && policy_.WantsEquipment(view))
      if (Engine::SceneObject* open = scene.FindDeep("EquipmentButton"); Shown(open) && Reachable(*open)) {
        videosThisVisit_ = 0;
        Tap(*open);
        return Step::Acted;
      }
  }
  const char* page = init->NowWorld() < run.world ? "RightButton" : init->NowWorld() > run.world ? "LeftButton" : "EnterButton";
  Engine::SceneObject* button = init->panel->FindDeep(page);
  if (!Shown(button) || !Reachable(*button)) return Step::Waited;  // the world is not unlocked: stuck
  if (page == std::string("EnterButton")) {
    Script::DAO::Dao dao(game_.Assets());
    run.equipment = Script::KeepFileMgr::GetEquipmentGrade(static_cast<int>(dao.GetEquipmentDatas().size()));
    run.bankBefore = view.bank;
  }
  Tap(*button);
  return Step::Acted;
}

Bot::Step Bot::Equipment(RunResult& run) {
  (void)run;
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
  if (choices.empty()) return Step::Waited;
  View view;
  view.bank = Script::KeepFileMgr::GetWorldMoney();
  const Choice& pick = choices[policy_.Choose(choices, view, rng_)];
  if (pick.kind == ChoiceKind::EquipmentVideo) ++videosThisVisit_;
  Tap(*pick.object);
  return Step::Acted;
}

Bot::Step Bot::OnLoading() {
  auto* loading = game_.ActiveScene().FindComponent<Script::SceneLoad::LoadingScreen>();
  if (!loading || !loading->loadingText || loading->loadingText->text != Script::SceneLoad::LoadingScreen::TapPrompt)
    return Step::Waited;
  Engine::SceneObject* text = &loading->loadingText->Object();
  Tap(*text);  // a tap anywhere lets the fight in
  return Step::Acted;
}

void Bot::CacheFight() {
  Engine::Scene& scene = game_.ActiveScene();
  std::vector<Engine::SceneObject*> roots = scene.Roots();
  fightRoot_ = roots.empty() ? nullptr : roots.front();
  enemyBar_ = scene.FindComponent<Script::EnemyBar>();
  levelMgr_ = scene.FindComponent<Script::LevelMgr>();
  options_ = scene.FindComponent<Script::OptionsUIMgr>();
  upgrade_ = scene.FindComponent<Script::MoveTable::UpgradeUI>();
  shop_ = scene.FindComponent<Script::Prop::ShowPropBar>();
  propBar_ = scene.FindComponent<Script::Prop::ActionPropBar>();
  moveButton_ = scene.FindDeep("MoveTableButton");
  upgradeButton_ = upgrade_ ? upgrade_->Object().FindDeep("UpgradeButton") : nullptr;
}

View Bot::FightView() const {
  View v;
  if (Script::Player* p = Script::Player::instance.Get()) {
    v.money = p->Money();
    v.attribute = p->Attribute();
  }
  v.level = levelMgr_ ? levelMgr_->NowLevel() + 1 : 0;
  if (enemyBar_)
    if (Script::Enemy* e = enemyBar_->GetEnemy(); e && e->enemyStatusBar) {
      v.enemyAttack = e->enemyStatusBar->attack;
      if (e->enemyStatusBar->blood) v.enemyHp = e->enemyStatusBar->blood->GetCurrentHp();
      if (e->enemyStatusBar->attackTimer) v.enemyTimer = e->enemyStatusBar->attackTimer->NowTime();
    }
  v.bank = Script::KeepFileMgr::GetWorldMoney();
  return v;
}

void Bot::EndRun(RunResult& run, bool won) {
  run.won = won;
  if (!won && run.cause.empty()) {
    View v = FightView();
    run.cause = Defeat(game_.Assets(), run.world, v.level);
  }
}

Bot::Step Bot::OnFight(RunResult& run) {
  if (!fightRoot_ || &fightRoot_->GetScene() != &game_.ActiveScene()) CacheFight();
  if (!enemyBar_ || !levelMgr_) return Step::Waited;
  run.levelReached = std::max(run.levelReached, levelMgr_->NowLevel() + 1);

  std::vector<Choice> choices;
  // The outcome panels first: they lie over everything.
  if (options_ && Shown(options_->winPanel.Get())) {
    EndRun(run, true);
    std::vector<Engine::SceneObject*> tappable;
    CollectTappable(options_->winPanel.Get(), tappable);
    for (Engine::SceneObject* o : tappable)
      if (IsButton(o) && Reachable(*o))
        choices.push_back({o->name == "ReturnButton" ? ChoiceKind::Return : ChoiceKind::NextWorld, o});
    if (choices.empty()) return Step::Waited;
    Tap(*choices[policy_.Choose(choices, FightView(), rng_)].object);
    return Step::RunOver;
  }
  if (options_ && Shown(options_->loseAndSetuppanel.Get())) {
    std::vector<Engine::SceneObject*> tappable;
    CollectTappable(options_->loseAndSetuppanel.Get(), tappable);
    for (Engine::SceneObject* o : tappable)
      if (IsButton(o) && Reachable(*o))
        choices.push_back({o->name == "ReturnButton" ? ChoiceKind::GiveUp : ChoiceKind::Revive, o});
    if (choices.empty()) return Step::Waited;
    const Choice& pick = choices[policy_.Choose(choices, FightView(), rng_)];
    if (pick.kind == ChoiceKind::Revive) {
      ++run.revives;
    } else {
      EndRun(run, false);
      Tap(*pick.object);
      return Step::RunOver;
    }
    Tap(*pick.object);
    return Step::Acted;
  }
  // The reward and the shop.
  if (shop_ && shop_->IsActive()) {
    Engine::SceneObject* context = shop_->context.Get();
    const bool shopping = shop_->closeButton && Shown(&shop_->closeButton->Object());
    std::vector<Engine::SceneObject*> tappable;
    CollectTappable(&shop_->Object(), tappable);
    int entry = 0;
    for (Engine::SceneObject* o : tappable) {
      if (o == &shop_->Object() || !Reachable(*o)) continue;
      Choice c;
      c.object = o;
      if (shopping && o == &shop_->closeButton->Object()) {
        c.kind = ChoiceKind::ShopLeave;
      } else if (context && IsBelow(o, context)) {
        c.kind = shopping ? ChoiceKind::ShopItem : ChoiceKind::Reward;
        c.index = entry++;
      } else {
        c.kind = ChoiceKind::Other;
      }
      choices.push_back(c);
    }
    if (choices.empty()) return Step::Waited;
    Tap(*choices[policy_.Choose(choices, FightView(), rng_)].object);
    return Step::Acted;
  }
  // The controls.
  if (enemyBar_->Phase() != Script::TurnPhase::PlayerInput || !Shown(moveButton_.Get())) return Step::Waited;
  const View view = FightView();
  choices.push_back({ChoiceKind::Move, moveButton_.Get()});
  if (upgrade_ && upgrade_->IsActive() && Shown(upgradeButton_.Get()) && Reachable(*upgradeButton_)) {
    Choice c{ChoiceKind::Upgrade, upgradeButton_.Get()};
    if (upgrade_->moneyText && upgrade_->moneyText->text) {
      c.price = LabelNumber(upgrade_->moneyText->text.Get());
      c.affordable = !Warned(upgrade_->moneyText->text.Get(), Script::MoveTable::UpgradeUI::TooDearColor);
    }
    choices.push_back(c);
  }
  if (propBar_ && propBar_->IsActive()) {
    std::vector<Engine::SceneObject*> tappable;
    CollectTappable(&propBar_->Object(), tappable);
    int slot = 0;
    for (Engine::SceneObject* o : tappable)
      if (o != &propBar_->Object() && Reachable(*o)) choices.push_back({ChoiceKind::UseProp, o, slot++});
  }
  const Choice& pick = choices[policy_.Choose(choices, view, rng_)];
  if (pick.kind == ChoiceKind::Move) {
    lastDecision_ = frames_;
    ++run.turns;
    run.curve.push_back({view.level, view.money, view.attribute});
  } else if (pick.kind == ChoiceKind::Upgrade) {
    ++run.upgrades;
  } else if (pick.kind == ChoiceKind::UseProp) {
    ++run.propsUsed;
  }
  Tap(*pick.object);
  return Step::Acted;
}

}  // namespace Tools::Sim
