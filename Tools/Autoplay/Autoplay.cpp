#include "Tools/Autoplay/Autoplay.h"

#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Scene.h"

namespace Tools {

namespace {

constexpr int FightScene = 3;
constexpr int AutoplayWorld = 1;

std::string List(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
  return out.empty() ? "-" : out;
}

bool Shown(const Engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

Autoplay::Autoplay(Engine::Game& game, uint64_t seed, std::function<void(const std::string&)> report)
    : game_(game), runner_(game), rng_(seed), report_(std::move(report)) {
  game_.Rand().Seed(seed);
}

void Autoplay::Start() {
  // What the world select does at start: a stored world is a run in progress, resumed at once.
  if (Script::KeepFileMgr::GetWorldID() != 0)
    Script::KeepFileMgr::IsReadFile = true;
  else
    Script::KeepFileMgr::StartNewRun(AutoplayWorld);
  game_.LoadScene(FightScene);
}

Autoplay::Outcome Autoplay::Play(uint64_t maxFrames) {
  while (outcome_ == Outcome::Running) {
    if (frames_ >= maxFrames) return outcome_ = Outcome::Stuck;
    Step();
  }
  return outcome_;
}

Autoplay::Outcome Autoplay::Step() {
  if (outcome_ != Outcome::Running) return outcome_;
  const uint64_t before = game_.FrameCount();
  if (started_) Act();
  if (game_.FrameCount() == before) runner_.Step();
  frames_ += game_.FrameCount() - before;
  started_ = true;
  ReportAfterFrame();
  return outcome_;
}

void Autoplay::Tap(const Engine::SceneObject& object) { runner_.ClickAt(game_.WindowRectOf(object).Center()); }

void Autoplay::Act() {
  Engine::Scene& scene = game_.ActiveScene();
  if (scene.Index() != FightScene) {
    report_("stuck in scene " + std::to_string(scene.Index()));
    outcome_ = Outcome::Stuck;
    return;
  }
  auto* options = scene.FindComponent<Script::OptionsUIMgr>();
  if (options && Shown(options->winPanel.Get())) {
    report_("end win frames " + std::to_string(frames_));
    outcome_ = Outcome::Won;
    return;
  }
  if (options && Shown(options->loseAndSetuppanel.Get())) {
    report_("end lose frames " + std::to_string(frames_));
    outcome_ = Outcome::Lost;
    return;
  }

  auto* shop = scene.FindComponent<Script::Prop::ShowPropBar>();
  if (shop && shop->IsActive()) {
    std::vector<Engine::SceneObject*> rewards;
    if (Engine::SceneObject* context = shop->context.Get())
      for (Engine::SceneObject* entry : context->Children())
        if (Shown(entry) && entry->name.rfind("Reward", 0) == 0) rewards.push_back(entry);
    if (!rewards.empty()) {
      Tap(*rewards[std::uniform_int_distribution<size_t>(0, rewards.size() - 1)(rng_)]);
      return;
    }
    if (shop->closeButton && Shown(&shop->closeButton->Object())) {
      Tap(shop->closeButton->Object());
      return;
    }
  }

  auto* enemyBar = scene.FindComponent<Script::EnemyBar>();
  if (!enemyBar || enemyBar->Phase() != Script::TurnPhase::PlayerInput) return;
  Engine::SceneObject* move = scene.FindDeep("MoveTableButton");
  if (!Shown(move)) return;
  // Now and then the slot under the marker is upgraded first, when its panel offers it.
  auto* upgrade = scene.FindComponent<Script::MoveTable::UpgradeUI>();
  if (upgrade && upgrade->IsActive() && std::uniform_real_distribution<double>(0, 1)(rng_) < 0.9) {
    if (Engine::SceneObject* button = upgrade->Object().FindDeep("UpgradeButton"); Shown(button)) {
      Tap(*button);
      return;
    }
  }
  Tap(*move);
}

std::string Autoplay::RunRecord() const {
  using Script::KeepFileMgr;
  return "level " + std::to_string(KeepFileMgr::GetLevel()) + " money " + std::to_string(KeepFileMgr::GetMoney()) +
         " attribute " + std::to_string(KeepFileMgr::GetAttribute()) + " enemyAttack " +
         std::to_string(KeepFileMgr::GetEnemyAttack()) + " grades " + List(KeepFileMgr::GetSlotValueGrade()) +
         " props " + List(KeepFileMgr::GetPropList());
}

void Autoplay::ReportAfterFrame() {
  Engine::Scene& scene = game_.ActiveScene();
  if (scene.Index() != FightScene) return;
  auto* levelMgr = scene.FindComponent<Script::LevelMgr>();
  if (!levelMgr) return;
  if (reportedLevel_ < 0) {
    // The set-up has run in this first frame: the fight as it stands.
    Script::Player* player = Script::Player::instance.Get();
    auto* rucksack = scene.FindComponent<Script::MoveTable::Rucksack>();
    auto* props = scene.FindComponent<Script::Prop::ActionPropBar>();
    auto* enemyBar = scene.FindComponent<Script::EnemyBar>();
    Script::Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
    std::vector<int> grades;
    if (rucksack)
      for (auto* value : rucksack->GetAllSlotValue()) grades.push_back(value ? value->nowLevel : -1);
    report_("start resumed " + std::to_string(Script::KeepFileMgr::IsReadFile ? 1 : 0) + " world " +
            std::to_string(Script::KeepFileMgr::GetWorldID()) + " level " + std::to_string(levelMgr->NowLevel()) +
            " money " + std::to_string(player ? player->Money() : -1) + " attribute " +
            std::to_string(player ? player->Attribute() : -1) + " enemyAttack " +
            std::to_string(enemy && enemy->enemyStatusBar ? enemy->enemyStatusBar->attack : -1) + " grades " +
            List(grades) + " props " + List(props ? props->GetHavePropIds() : std::vector<int>{}));
  }
  if (levelMgr->NowLevel() != reportedLevel_) {
    reportedLevel_ = levelMgr->NowLevel();
    report_("save " + RunRecord());
  }
}

}  // namespace Tools
