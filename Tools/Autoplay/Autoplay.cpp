#include "Tools/Autoplay/Autoplay.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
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
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"
#include "Assets/Script/Select/Init.h"
#include "Engine/Scene.h"

namespace Tools {

namespace {

constexpr int SelectScene = 1;
constexpr int LoadingScene = 2;
constexpr int FightScene = 3;
// Game time with no tap at all before the player gives up: a screen that waits for nothing.
constexpr uint64_t StuckFrames = 60 * 120;

std::string List(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out.empty() ? "-" : out;
}

bool Shown(const Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

bool SameColor(const Engine::Color& a, const Engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool IsBelow(const Engine::SceneObject* object, const Engine::SceneObject* ancestor) {
  for (const Engine::SceneObject* o = object; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

Autoplay::Autoplay(Engine::Game& game, uint64_t seed, int runs, std::function<void(const std::string&)> report)
    : game_(game), runner_(game), rng_(seed), runs_(runs), report_(std::move(report)) {
  game_.Rand().Seed(seed);
}

void Autoplay::Start() {
  game_.LoadScene(0);
  where_ = Where();
  report_("at " + std::to_string(game_.ActiveScene().Index()) + " " + where_);
}

Autoplay::Outcome Autoplay::Step() {
  if (outcome_ != Outcome::Running) return outcome_;
  const Engine::Scene* before = &game_.ActiveScene();
  const uint64_t count = game_.FrameCount();
  if (hold_ > 0)
    --hold_;
  else
    Act();
  if (outcome_ != Outcome::Running) return outcome_;
  if (game_.FrameCount() == count) runner_.Step();
  frames_ += game_.FrameCount() - count;
  ReportAfterFrame(before);
  if (frames_ - lastAction_ > StuckFrames) {
    report_("stuck in " + where_);
    outcome_ = Outcome::Stuck;
  }
  return outcome_;
}

bool Autoplay::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

bool Autoplay::VideoOnItsWay() const {
  Script::Ads::ADMgr* ads = Script::Ads::ADMgr::instance.Get();
  return ads && ads->Ading();
}

void Autoplay::Tap(const Engine::SceneObject& object) {
  report_("tap " + object.name);
  runner_.ClickAt(game_.WindowRectOf(object).Center());
  lastAction_ = frames_;
  hold_ = std::uniform_int_distribution<int>(0, 3)(rng_);
}

bool Autoplay::Reachable(const Engine::SceneObject* object) const {
  if (!Shown(object)) return false;
  Engine::SceneObject* hit = game_.HitTest(game_.WindowRectOf(*object).Center());
  return hit && IsBelow(hit, object);
}

bool Autoplay::TapNamed(Engine::SceneObject* root, const char* name) {
  Engine::SceneObject* object = root ? root->FindDeep(name) : nullptr;
  if (!Reachable(object)) return false;
  Tap(*object);
  return true;
}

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

void Autoplay::Act() {
  if (VideoOnItsWay()) return;  // the video plays; its payout comes by itself
  switch (game_.ActiveScene().Index()) {
    case SelectScene:
      return where_ == "equipment" ? OnEquipment() : OnSelect();
    case LoadingScene:
      return OnLoading();
    case FightScene:
      return OnFight(where_);
    default:
      return;
  }
}

void Autoplay::OnSelect() {
  Engine::Scene& scene = game_.ActiveScene();
  if (Engine::SceneObject* clip = scene.FindDeep("StartMove"); Reachable(clip)) {
    Tap(*clip);  // skips the opening
    return;
  }
  Script::Select::Init* init = select_.Get();
  if (!init || !Shown(init->panel.Get())) return;
  if (!equipmentDecided_) {
    equipmentDecided_ = true;
    if (Chance(0.5) && TapNamed(init->panel.Get(), "EquipmentButton")) return;
  }
  const char* page = init->NowWorld() < targetWorld_   ? "RightButton"
                     : init->NowWorld() > targetWorld_ ? "LeftButton"
                                                       : "EnterButton";
  TapNamed(init->panel.Get(), page);
}

void Autoplay::OnEquipment() {
  Engine::SceneObject* screen = game_.ActiveScene().FindDeep("EquipmentBar");
  auto* bar = screen ? screen->GetComponent<Script::Select::EquipmentUpgradeBar>() : nullptr;
  if (!bar) return;
  if (equipmentTaps_ < 4 && Chance(0.7)) {
    std::vector<Engine::SceneObject*> options;
    for (const auto& ref : bar->Items()) {
      Script::Select::EquipmentItem* item = ref.Get();
      if (!item || item->IsMax()) continue;
      const bool affordable =
          item->moneyText && !SameColor(item->moneyText->color, Script::Select::EquipmentItem::TooDearColor);
      if (affordable && item->moneyButton && Reachable(&item->moneyButton->Object()))
        options.push_back(&item->moneyButton->Object());
      if (item->adButton && Reachable(&item->adButton->Object()) && Chance(0.3))
        options.push_back(&item->adButton->Object());
    }
    if (!options.empty()) {
      ++equipmentTaps_;
      Tap(*Pick(options));
      return;
    }
  }
  TapNamed(screen, "CloseButton");
}

void Autoplay::OnLoading() {
  auto* loading = game_.ActiveScene().FindComponent<Script::SceneLoad::LoadingScreen>();
  if (!loading || !loading->loadingText || loading->loadingText->text != Script::SceneLoad::LoadingScreen::TapPrompt)
    return;
  Tap(loading->loadingText->Object());  // a tap anywhere lets the fight in
}

void Autoplay::EndRun(bool won) {
  Script::LevelMgr* levelMgr = fight_.Get();
  report_(std::string("end ") + (won ? "win" : "lose") + " world " + std::to_string(fightWorld_) + " level " +
          std::to_string(levelMgr ? levelMgr->NowLevel() : -1) + " frames " + std::to_string(frames_));
  if (runs_ > 0 && ++runsEnded_ >= runs_) outcome_ = Outcome::Done;
}

void Autoplay::OnFight(const std::string& where) {
  Engine::Scene& scene = game_.ActiveScene();
  auto* options = scene.FindComponent<Script::OptionsUIMgr>();
  if (runOver_ || !fightReported_ || !options || options->Leaving()) return;

  if (where == "win") {
    EndRun(true);
    if (outcome_ != Outcome::Running) return;
    runOver_ = (Chance(0.6) && TapNamed(options->winPanel.Get(), "NextWorldButton")) ||
               TapNamed(options->winPanel.Get(), "ReturnButton");
    return;
  }
  Engine::SceneObject* panel = options->loseAndSetuppanel.Get();
  if (where == "lose") {
    if (Chance(0.5) && TapNamed(panel, "ReviveButton")) return;  // the video's payout closes the panel
    EndRun(false);
    if (outcome_ != Outcome::Running) return;
    runOver_ = (Chance(0.5) && TapNamed(panel, "ReStartButton")) || TapNamed(panel, "ReturnButton");
    return;
  }
  if (where == "settings") {
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (r < 0.7 && TapNamed(panel, "HideUIButton")) return;
    runOver_ = TapNamed(panel, r < 0.85 ? "ReStartButton" : "ReturnButton");
    return;
  }

  auto* shop = scene.FindComponent<Script::Prop::ShowPropBar>();
  if (where == "reward" || where == "shop") {
    Engine::SceneObject* context = shop ? shop->context.Get() : nullptr;
    if (!context) return;
    std::vector<Engine::SceneObject*> entries;
    for (Engine::SceneObject* entry : context->Children()) {
      if (!Shown(entry)) continue;
      if (where == "reward" && entry->GetComponent<Script::Prop::Reward>() && Reachable(entry))
        entries.push_back(entry);
      if (auto* offer = entry->GetComponent<Script::Fight::Prop::ShopItem>(); where == "shop" && offer) {
        if (Engine::SceneObject* buy = entry->FindDeep("BuyButton"); offer->IsEnough() && Reachable(buy))
          entries.push_back(buy);
        if (Engine::SceneObject* video = entry->FindDeep("ADBuyButton"); Chance(0.3) && Reachable(video))
          entries.push_back(video);
      }
    }
    if (where == "reward") {
      if (!entries.empty()) Tap(*Pick(entries));
      return;
    }
    if (!entries.empty() && Chance(0.5)) {
      Tap(*Pick(entries));
      return;
    }
    if (shop->closeButton && Reachable(&shop->closeButton->Object())) Tap(shop->closeButton->Object());
    return;
  }
  OnControls();
}

void Autoplay::OnControls() {
  Engine::Scene& scene = game_.ActiveScene();
  if (where_ == "event" && Chance(0.4)) {
    auto* event = scene.FindComponent<Script::MoveTable::GameEventUI>();
    if (event && event->closeButton && Reachable(&event->closeButton->Object())) {
      Tap(event->closeButton->Object());
      return;
    }
  }
  auto* enemyBar = scene.FindComponent<Script::EnemyBar>();
  if (!enemyBar || enemyBar->Phase() != Script::TurnPhase::PlayerInput) return;
  Engine::SceneObject* move = scene.FindDeep("MoveTableButton");
  if (!Reachable(move)) return;

  auto* upgrade = scene.FindComponent<Script::MoveTable::UpgradeUI>();
  if (upgrade && upgrade->IsActive() && upgrade->moneyText && upgrade->moneyText->text &&
      !SameColor(upgrade->moneyText->text->color, Script::MoveTable::UpgradeUI::TooDearColor) && Chance(0.7) &&
      TapNamed(&upgrade->Object(), "UpgradeButton"))
    return;
  if (Chance(0.1)) {
    std::vector<Engine::SceneObject*> props;
    if (auto* bar = scene.FindComponent<Script::Prop::ActionPropBar>(); bar && bar->IsActive())
      Collect<Script::Prop::Prop>(&bar->Object(), props);
    std::erase_if(props, [this](Engine::SceneObject* o) { return !Reachable(o); });
    if (!props.empty()) {
      Tap(*Pick(props));
      return;
    }
  }
  if (Engine::SceneObject* settings = scene.FindDeep("SetupButton"); Chance(0.02) && Reachable(settings)) {
    Tap(*settings);
    return;
  }
  Tap(*move);
}

void Autoplay::ReportAfterFrame(const Engine::Scene* before) {
  Engine::Scene& scene = game_.ActiveScene();
  if (std::string where = Where(); where != where_) {
    where_ = where;
    report_("at " + std::to_string(scene.Index()) + " " + where_);
    // A new screen is looked at before the first tap.
    hold_ = std::max(hold_, std::uniform_int_distribution<int>(2, 10)(rng_));
  }

  if (scene.Index() == SelectScene) {
    auto* init = scene.FindComponent<Script::Select::Init>();
    if (init != select_.Get()) {
      select_ = init;
      selectReported_ = equipmentDecided_ = equipmentReported_ = false;
      equipmentTaps_ = 0;
    }
    if (init && !selectReported_ && Shown(init->panel.Get())) {
      selectReported_ = true;
      // Mostly the highest world on offer, now and then one below it.
      targetWorld_ = Chance(0.7) ? init->MaxWorld() : std::uniform_int_distribution<int>(1, init->MaxWorld())(rng_);
      report_("select now " + std::to_string(init->NowWorld()) + " max " + std::to_string(init->MaxWorld()) +
              " bank " + (init->worldMoneyText ? init->worldMoneyText->text : std::string("-")));
    }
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
    fightReported_ = runOver_ = false;
    if (before != &scene) return;
  }
  if (fightReported_) return;
  fightReported_ = true;
  fightWorld_ = Script::KeepFileMgr::GetWorldID();
  Script::Player* player = Script::Player::instance.Get();
  auto* rucksack = scene.FindComponent<Script::MoveTable::Rucksack>();
  auto* props = scene.FindComponent<Script::Prop::ActionPropBar>();
  auto* enemyBar = scene.FindComponent<Script::EnemyBar>();
  Script::Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
  std::vector<int> grades;
  if (rucksack)
    for (auto* value : rucksack->GetAllSlotValue()) grades.push_back(value ? value->nowLevel : -1);
  report_("start resumed " + std::to_string(Script::KeepFileMgr::IsReadFile ? 1 : 0) + " world " +
          std::to_string(fightWorld_) + " level " + std::to_string(levelMgr->NowLevel()) + " money " +
          std::to_string(player ? player->Money() : -1) + " attribute " +
          std::to_string(player ? player->Attribute() : -1) + " enemyAttack " +
          std::to_string(enemy && enemy->enemyStatusBar ? enemy->enemyStatusBar->attack : -1) + " grades " +
          List(grades) + " props " + List(props ? props->GetHavePropIds() : std::vector<int>{}));
}

}  // namespace Tools
