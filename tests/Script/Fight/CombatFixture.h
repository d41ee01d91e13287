// The fight scene for the combatant tests: built by the game's own builders without the set-up,
// so nothing is on the board and no enemy stands until a case makes one, with fixture templates
// (an enemy figure with "Top" and "Bottom" markers, a status bar, a buff icon), fixture places and
// fixture buff and equipment records, so each case controls every number. The rules are driven
// through the same calls the board makes (Attack, AddAttribute, EnemyStartRound).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Media.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace CombatTest {

// Fixture records: buff ids 0..5 with (defaultTime, parameter) = (3, 0), (2, 0.5), (2, 0.5),
// (0, 0), (2, 0), (2, 0.5); seven equipment records whose saved level L picks entry L - 1 of
// [0.5, 0.3, 1.5, 0.1].
inline std::string CombatData() {
  std::string path = RINGFIGHT_TEST_DATA;  // appended in place, as FightTestData says why
  path += "/Script/Fight/Combat";
  return path;
}

inline constexpr Engine::Vec3 FighterIdle{-3, -1, 0};
inline constexpr Engine::Vec3 FighterAttackMarker{0, 4, 0};
inline constexpr Engine::Vec3 EnemyAnchor{4, -2, 0};
inline constexpr Engine::Vec3 EnemyAttackMarker{1, 3, 0};
inline constexpr Engine::Vec3 FigureBottom{0.25f, -0.75f, 0};  // the figure's "Bottom" marker
inline constexpr Engine::Vec3 FigureTop{0, 1.25f, 0};          // the figure's "Top" marker

inline void AddAttackAnimator(Engine::SceneObject& figure, Engine::AssetStore& assets) {
  figure.AddComponent<Engine::Image>();
  auto* animator = figure.AddComponent<Engine::Animator>();
  Engine::Picture frame = assets.GetPicture("Art/Fighter/fighter_idle.svg");
  animator->clips.push_back({"idle", {frame}, 0.15f, true});
  Engine::AnimationClip walk{"walk", {frame}, 0.15f, true};
  walk.whileFlag = "isMoving";
  animator->clips.push_back(walk);
  // The swing takes the attack flag up as it starts, as the shipped clips do.
  Engine::AnimationClip swing{"attack", {frame, frame}, 0.1f, false};
  swing.triggerFlag = "attack";
  swing.consumesFlag = true;
  animator->clips.push_back(swing);
}

using Levels = std::map<int, int>;  // saved equipment level by position

struct CombatScene {
  TestGame t;
  Engine::Ref<Script::Player> player;
  Engine::Ref<Script::EnemyBar> enemyBar;
  Engine::Ref<Script::Buff::BuffBar> buffBar;
  Engine::Ref<Script::Equip::EquipmentBar> equipmentBar;
  Engine::Ref<Script::OptionsUIMgr> options;
  Engine::Ref<Script::LevelMgr> levelMgr;
  Engine::Ref<Engine::SceneObject> fighter, playerAttribute, moveButton, propBar, losePanel, winPanel, upgradeVideo;
  Engine::Template enemyFigure;
  std::shared_ptr<Data::WorldData> world = std::make_shared<Data::WorldData>();

  // equipmentLevels: saved level by position, written before the scene reads them.
  explicit CombatScene(const std::map<int, int>& equipmentLevels = {}, bool registerStatusBar = true,
                       std::string overlay = CombatData()) {
    Script::KeepFileMgr::Of(t.game).IsReadFile = false;
    t.assets.AddRecordOverlay(std::move(overlay));
    for (auto [position, level] : equipmentLevels)
      t.store.SetInt(std::string(Script::KeepFileMgr::EquipmentGradeName) + std::to_string(position), level);

    Engine::AssetStore& assets = t.assets;
    enemyFigure = {"Goblin", [&assets](Engine::SceneObject& root) {
                     AddAttackAnimator(root, assets);
                     root.CreateChild("Top")->localPosition = FigureTop;
                     root.CreateChild("Bottom")->localPosition = FigureBottom;
                   }};
    Scenes::RegisterBoardTemplates(t.assets);
    if (registerStatusBar) t.assets.RegisterTemplate("UI/EnemyStatusBar", {"EnemyStatusBar", BuildStatusBar});

    t.Load([this](Engine::Scene& s) { Build(s); });
    t.runner.Step();  // scene start
  }

  static void BuildStatusBar(Engine::SceneObject& root) {
    auto* bar = root.AddComponent<Script::EnemyStatusBar>();
    auto* bloodObject = root.CreateChild("Blood");
    auto* blood = bloodObject->AddComponent<Blood>();
    blood->hpEffectImg = bloodObject->CreateChild("Effect")->AddComponent<Engine::Image>();
    blood->hpImg = bloodObject->CreateChild("Fill")->AddComponent<Engine::Image>();
    blood->currentHpText = bloodObject->CreateChild("Hp")->AddComponent<Engine::TextLabel>();
    auto* attackObject = root.CreateChild("Attack");
    attackObject->AddComponent<Engine::TextLabel>();
    bar->attackText = attackObject->AddComponent<Script::TextUI>();
    auto* timerObject = root.CreateChild("Timer");
    auto* timer = timerObject->AddComponent<Script::AttackTimer>();
    timer->text = timerObject->AddComponent<Engine::TextLabel>();
    bar->blood = blood;
    bar->attackTimer = timer;
  }

  // The fight scene as the game builds it, without its set-up, at the fixture's places and with
  // the fixture's buff icon.
  void Build(Engine::Scene& s) {
    Scenes::Fight::FightParts parts = Scenes::Fight::BuildFight(s, {.setUp = false});
    parts.world.fighter->localPosition = FighterIdle;
    parts.world.playerAttackPosition->localPosition = FighterAttackMarker;
    parts.world.enemyPosition->localPosition = EnemyAnchor;
    parts.world.enemyAttackPosition->localPosition = EnemyAttackMarker;
    parts.buffs.buffBar->buffTemplate = &buffIcon;

    player = parts.managers.player;
    enemyBar = parts.managers.enemyBar;
    buffBar = parts.buffs.buffBar;
    equipmentBar = parts.managers.equipmentBar;
    options = parts.managers.optionsUIMgr;
    levelMgr = parts.managers.levelMgr;
    fighter = parts.world.fighter;
    playerAttribute = parts.world.playerAttribute;
    moveButton = &parts.moveButton.moveTableButton->Object();
    propBar = &parts.props.actionPropBar->Object();
    losePanel = parts.outcome.losePanel;
    winPanel = parts.outcome.winPanel;
    upgradeVideo = &parts.video.videoPlayer->Object();
  }

  Engine::Template buffIcon{"Buff", [](Engine::SceneObject& root) {
                              auto* buff = root.AddComponent<Script::Buff::Buff>();
                              buff->image = root.AddComponent<Engine::Image>();
                              buff->timeText = root.CreateChild("Time")->AddComponent<Engine::TextLabel>();
                            }};

  // A record of the fixture figure with that attack factor.
  std::shared_ptr<const Data::EnemyData> EnemyRecord(float attackMultiplyingPower = 1.0f) {
    auto data = std::make_shared<Data::EnemyData>();
    data->attackMultiplyingPower = attackMultiplyingPower;
    data->enemyTemplate = &enemyFigure;
    return data;
  }

  // An enemy with exactly this health, attack and count (the full count stays 5); the world holds it alone, so its
  // death opens the win panel.
  Script::Enemy& Enemy(int hp = 100, int attack = 10, int count = 5) {
    world->enemyDatas = {EnemyRecord()};
    levelMgr->Init(world, 0);
    enemyBar->CreateEnemy(world->enemyDatas[0], 0);
    Script::Enemy* enemy = enemyBar->GetEnemy();
    EXPECT_NE(enemy, nullptr);
    StatusBar().blood->Init(hp, hp);
    StatusBar().SetAttack(attack);
    StatusBar().attackTimer->AddTime(count - 5);  // the full count stays 5
    t.runner.Step();                              // the health bar's first frame
    return *enemy;
  }
  Script::EnemyStatusBar& StatusBar() { return *enemyBar->GetEnemy()->enemyStatusBar; }
  int EnemyHp() { return StatusBar().blood->currentHp; }
  int Count() { return StatusBar().attackTimer->NowTime(); }
  int BuffCount(Script::Buff::BuffType type) {
    auto* buff = buffBar->GetBuff(static_cast<int>(type));
    return buff ? buff->NowTime() : -1;
  }

  // The attack slot's call, then frames until the fighter is back and the turn has passed.
  void PlayerAttack() {
    player->Attack();
    ASSERT_TRUE(t.runner.RunUntil([this] { return !player->animating; }, 10));
  }
  // Frames until the enemy has walked out, hit and walked back.
  void RunEnemyAttack() {
    ASSERT_TRUE(
        t.runner.RunUntil([this] { return !enemyBar->GetEnemy() || !enemyBar->GetEnemy()->IsAttacking(); }, 10));
  }
};

}  // namespace CombatTest
