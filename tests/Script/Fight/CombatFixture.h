// A small fight scene for the combatant tests: the real Player, EnemyBar, BuffBar, EquipmentBar,
// LevelMgr and OptionsUIMgr wired as the fight scene wires them, with fixture templates (an enemy
// figure with "Top" and "Bottom" markers, a status bar, a buff icon) and fixture buff and
// equipment records, so each case controls every number. No board: the rules are driven through
// the same calls the board makes (Attack, AddAttribute, EnemyStartRound).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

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
#include "tests/TestGame.h"

namespace CombatTest {

// Fixture records: buff ids 0..5 with (defaultTime, parameter) = (3, 0), (2, 0.5), (2, 0.5),
// (0, 0), (2, 0), (2, 0.5); seven equipment records whose saved level L picks entry L - 1 of
// [0.5, 0.3, 1.5, 0.1].
inline std::string CombatData() { return std::string(RINGFIGHT_TEST_DATA) + "/Script/Fight/Combat"; }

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
    Script::KeepFileMgr::IsReadFile = false;
    t.assets.AddRecordOverlay(std::move(overlay));
    for (auto [position, level] : equipmentLevels)
      t.store.SetInt(std::string(Script::KeepFileMgr::EquipmentGradeName) + std::to_string(position), level);

    Engine::AssetStore& assets = t.assets;
    enemyFigure = {"Goblin", [&assets](Engine::SceneObject& root) {
                     AddAttackAnimator(root, assets);
                     root.CreateChild("Top")->localPosition = FigureTop;
                     root.CreateChild("Bottom")->localPosition = FigureBottom;
                   }};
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

  static Script::TextUI* Label(Engine::Scene& s, const char* name) {
    auto* o = s.CreateObject(name, nullptr, Engine::Space::Canvas);
    o->AddComponent<Engine::TextLabel>();
    return o->AddComponent<Script::TextUI>();
  }

  static Engine::SoundSource* Sound(Engine::SceneObject& owner, const char* name, const char* path) {
    auto* sound = owner.CreateChild(name)->AddComponent<Engine::SoundSource>();
    sound->clip = Engine::Game::Current()->Assets().GetSound(path);
    return sound;
  }

  void Build(Engine::Scene& s) {
    auto* p = s.CreateObject("Player")->AddComponent<Script::Player>();
    auto* e = s.CreateObject("EnemyBar")->AddComponent<Script::EnemyBar>();
    auto* b = s.CreateObject("BuffBar", nullptr, Engine::Space::Canvas)->AddComponent<Script::Buff::BuffBar>();
    auto* q = s.CreateObject("EquipmentBar")->AddComponent<Script::Equip::EquipmentBar>();
    auto* o = s.CreateObject("OptionsUIMgr", nullptr, Engine::Space::Canvas)->AddComponent<Script::OptionsUIMgr>();
    auto* l = s.CreateObject("LevelMgr")->AddComponent<Script::LevelMgr>();

    auto* figure = s.CreateObject("Fighter");
    figure->localPosition = FighterIdle;
    AddAttackAnimator(*figure, t.assets);
    auto* attackMarker = s.CreateObject("PlayerAttackPosition");
    attackMarker->localPosition = FighterAttackMarker;
    auto* label = s.CreateObject("PlayerAttribute");
    label->AddComponent<Engine::TextLabel>();
    auto* video = s.CreateObject("UpgradeVideo", nullptr, Engine::Space::Canvas)->AddComponent<Engine::VideoPlayer>();
    video->clip = t.assets.GetClip("Video/upgrade.gif");

    p->fighter = figure;
    p->playerAttribute = label;
    p->attributeText = Label(s, "AttributeText");
    p->moneyText = Label(s, "MoneyText");
    p->levelMgr = l;
    p->enemyBar = e;
    p->buffBar = b;
    p->equipmentBar = q;
    p->optionsUIMgr = o;
    p->playerAttackPosition = attackMarker;
    p->attackSound = Sound(p->Object(), "AttackSound", "Audio/attack.wav");
    p->moveSound = Sound(p->Object(), "MoveSound", "Audio/move.wav");
    p->upgradeSound = Sound(p->Object(), "UpgradeSound", "Audio/upgrade.wav");
    p->upgradeVideo = video;

    auto* anchor = s.CreateObject("EnemyPosition");
    anchor->localPosition = EnemyAnchor;
    auto* enemyAttack = s.CreateObject("EnemyAttackPosition");
    enemyAttack->localPosition = EnemyAttackMarker;
    auto* button = s.CreateObject("MoveTableButton", nullptr, Engine::Space::Canvas);
    button->size = {100, 100};
    button->AddComponent<Engine::Button>();
    auto* props = s.CreateObject("ActionPropBar", nullptr, Engine::Space::Canvas)->AddComponent<Script::Prop::ActionPropBar>();
    e->player = p;
    e->buffBar = b;
    e->equipmentBar = q;
    e->enemyPosition = anchor;
    e->enemyAttackPosition = enemyAttack;
    e->levelMgr = l;
    e->moveTableButton = button->AddComponent<Script::MoveTable::MoveTableButton>();
    e->actionPropBar = props;
    e->attackSound = Sound(e->Object(), "EnemyAttackSound", "Audio/attack.wav");
    e->moveSound = Sound(e->Object(), "EnemyMoveSound", "Audio/move.wav");

    b->buffTemplate = &buffIcon;

    auto* lose = s.CreateObject("LosePanel", nullptr, Engine::Space::Canvas);
    auto* win = s.CreateObject("WinPanel", nullptr, Engine::Space::Canvas);
    o->loseAndSetuppanel = lose;
    o->winPanel = win;

    l->player = p;
    l->enemyBar = e;
    l->optionsUIMgr = o;

    player = p;
    enemyBar = e;
    buffBar = b;
    equipmentBar = q;
    options = o;
    levelMgr = l;
    fighter = figure;
    playerAttribute = label;
    moveButton = button;
    propBar = &props->Object();
    losePanel = lose;
    winPanel = win;
    upgradeVideo = &video->Object();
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

  // An enemy with exactly this health, attack and count (the full count stays 5); the world holds it alone, so its death
  // opens the win panel.
  Script::Enemy& Enemy(int hp = 100, int attack = 10, int count = 5) {
    world->enemyDatas = {EnemyRecord()};
    levelMgr->Init(world, 0);
    enemyBar->CreateEnemy(world->enemyDatas[0], 0);
    Script::Enemy* enemy = enemyBar->GetEnemy();
    EXPECT_NE(enemy, nullptr);
    StatusBar().blood->Init(hp, hp);
    StatusBar().SetAttack(attack);
    StatusBar().attackTimer->AddTime(count - 5);  // the full count stays 5
    t.runner.Step();  // the health bar's first frame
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
    ASSERT_TRUE(t.runner.RunUntil([this] { return !enemyBar->GetEnemy() || !enemyBar->GetEnemy()->IsAttacking(); }, 10));
  }
};

}  // namespace CombatTest
