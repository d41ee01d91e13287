/*
 * Carries the fighter's part of the fight: its two numbers, the attack walk, and the blows it
 * gives and takes. An attack order only starts the walk; OnUpdate then steps it each frame,
 * settles the blow when the walk reports the hit and ends the held action when it reports the
 * return. Changes to money and attribute go through `_stats`, whose callbacks refresh the labels,
 * while ChangeAttribute also tells the listeners and reports a defeat once until Revive. The fight
 * methods use the bars without testing them, so OnCreate must have found them first.
 */
#include "Assets/Script/Fight/Player.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/Rules/CombatRules.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"

namespace Script {

thread_local Engine::Ref<Player> Player::instance;

// The labels, the sounds and the upgrade video only show and sound what the rules do: a fighter
// without them plays the same fight, so they are optional and tested where used. levelMgr is
// read by no rule of the fighter's.
void Player::OnCreate() {
  instance = this;
  {
    const FightContext fight = FightContext::Of(GetScene());
    Adopt(levelMgr, fight.levelMgr);
    Adopt(enemyBar, fight.enemyBar);
    Adopt(rucksack, fight.rucksack);
    Adopt(buffBar, fight.buffBar);
    Adopt(gameEventBar, fight.gameEventBar);
    Adopt(equipmentBar, fight.equipmentBar);
    Adopt(optionsUIMgr, fight.optionsUIMgr);
  }
  bool wired = Tool::CheckRequired("Player", {{"fighter", fighter},
                                              {"playerAttribute", playerAttribute},
                                              {"playerAttackPosition", playerAttackPosition},
                                              {"enemyBar", enemyBar},
                                              {"rucksack", rucksack},
                                              {"buffBar", buffBar},
                                              {"gameEventBar", gameEventBar},
                                              {"equipmentBar", equipmentBar},
                                              {"optionsUIMgr", optionsUIMgr}});
  // Done before the early return below, so the labels show the starting numbers and the walk is
  // set up even when a reference is missing.
  Show();
  _attackWalk = Tool::AttackWalk(+1, Speed, MoveID, AttackID, AttackStopTime);
  // From here on the attack position, the fighter and its label are dereferenced, so a missing one
  // has to stop the set-up.
  if (!wired) return;

  _playerAttackPosition = playerAttackPosition->WorldPosition();
  _playerIdlePosition = fighter->WorldPosition();
  // Only x is kept from the marker, so the fighter walks level: a marker at (3, 5, 2) with the
  // fighter idle at height 1 gives (3, 1, 0).
  _playerAttackPosition.y = _playerIdlePosition.y;
  _playerAttackPosition.z = 0;

  _animator = fighter->GetComponent<Engine::Animator>();
  if (!_animator) _animator = fighter->GetComponentInChildren<Engine::Animator>(true);
  // Derived from the idle spot: a fighter standing at (-4, 1) has its label at (-3.5, 3.5).
  playerAttribute->SetWorldPosition({_playerIdlePosition.x + 0.5f, _playerIdlePosition.y + 2.5f, 0});

  if (upgradeVideo) {
    upgradeVideo->Object().SetActive(false);
    // The clip's end hides the player again; UpgradeAnimationPlay shows it anew for the next
    // raise.
    upgradeVideo->AddEndListener(this, [this](Engine::VideoPlayer& videoPlayer) { HideVideo(videoPlayer); });
  }
}

// The labels are tested when a number changes, not here, because the scene has not set them yet
// while the object is being constructed.
Player::Player() {
  // The labels show whatever the numbers announce.
  _stats.onMoneyChanged = [this](int money) {
    if (moneyText) moneyText->ShowText(money);
  };
  _stats.onAttributeChanged = [this](int attribute) {
    if (attributeText) attributeText->ShowText(attribute);
  };
}

void Player::Show() {
  if (moneyText) moneyText->ShowText(_stats.Money());
  if (attributeText) attributeText->ShowText(_stats.Attribute());
}

// Leaves `_defeated` and the listeners alone. Revive counts on that: it may set an attribute of 0,
// which ChangeAttribute would report as a new defeat.
void Player::SetStatus(int money, int attribute) { _stats.Set(money, attribute); }

void Player::ChangeMoney(int value) { _stats.ChangeMoney(value); }

// The listeners hear the new value before the defeat is looked at, and they hear it for a fighter
// already down as well.
void Player::ChangeAttribute(int value) {
  _stats.ChangeAttribute(value);
  onAttributeChanged.Invoke(_stats.Attribute());
  if (!_stats.Down()) return;
  // One defeat until a revive: another hit, roll or event on the fallen fighter must not record
  // it again (it would remember world 0).
  if (_defeated) return;
  // Set before the listeners run, so one that changes the attribute again cannot report the same
  // defeat twice.
  _defeated = true;
  onDefeated.Invoke(*this);
}

void Player::AddAttribute(int value) { AddAttribute(value, enemyBar->ActionUnderWay("Player.AddAttribute")); }

void Player::AddAttribute(int value, PlayerAction action) {
  // A value below 1 changes nothing and plays nothing, yet the action still ends below, or the
  // turn would stay with the fighter. Only raises get through, hence no defeat check.
  if (value >= 1) {
    _stats.ChangeAttribute(value);
    onAttributeChanged.Invoke(_stats.Attribute());
    UpgradeAnimationPlay();
  }
  action.End();
}

void Player::Attack() {
  // Ordered outside any action (the scene's own entry): the walk is an action all the same.
  Attack(enemyBar->Phase() == TurnPhase::PlayerInput ? enemyBar->TryBeginPlayerAction("Player.Attack")
                                                     : enemyBar->ActionUnderWay("Player.Attack"));
}

// `_action` is filled only while it is empty: from the argument if that holds an action, otherwise
// from the one the enemy bar has under way. No damage is dealt here; that waits for the Hit event
// in OnUpdate.
void Player::Attack(PlayerAction action) {
  // An order while the walk is under way starts it again as part of the same action, which the
  // walk back still ends once.
  if (!_action) _action = action ? std::move(action) : enemyBar->ActionUnderWay("Player.Attack");
  _attackWalk.Start(GetGame().FrameCount());
  // This flag and the hidden label both last until the Back event in OnUpdate undoes them.
  animating = true;
  playerAttribute->SetActive(false);
}

// Empty and 0 mean different things to the callers: Hit and BeAttack test for presence, so
// equipment whose parameter is 0 still takes its branch.
Rules::Modifier Player::EquipmentParameter(Equip::EquipmentType type) const {
  Equip::Equipment* equipment = nullptr;
  if (equipmentBar->TryGetEquipment(type, equipment)) return equipment->GetNowParameter();
  return std::nullopt;
}

Rules::Modifier Player::BuffParameter(Buff::BuffType type) const {
  float parameter = 0;
  if (buffBar->TryGetBuffParameter(type, parameter)) return parameter;
  return std::nullopt;
}

// For the defense buff only its presence counts, not its parameter. Money is paid before the
// attribute changes, because that change may report the defeat and its listeners should find the
// final amount.
void Player::BeAttack(int value) {
  Rules::GuardModifiers m;
  m.defense = BuffParameter(Buff::BuffType::Defense).has_value();
  m.reduceEnemyHurt = EquipmentParameter(Equip::EquipmentType::ReduceEnemyHurt);
  m.addMoneyByBeAttack = EquipmentParameter(Equip::EquipmentType::AddMoneyByBeAttack);
  const Rules::Guarded hit = Rules::EnemyHit(value, m);
  if (m.addMoneyByBeAttack) ChangeMoney(hit.money);
  ChangeAttribute(hit.attribute);
}

void Player::Revive() {
  // Cleared first, so that the next fall is reported again. The body and the label were switched
  // off by the defeat panel's handler and come back here.
  _defeated = false;
  fighter->SetActive(true);
  playerAttribute->SetActive(true);
  int attack = 0;
  if (Enemy* enemy = enemyBar->GetEnemy())
    attack = enemy->enemyStatusBar->attack;
  else
    Engine::Log::Warning("Player: revived with no enemy standing; the attribute becomes 0");
  // Whole-number halving: an attack of 7 gives 3, while 1, or no enemy at all, gives 0.
  // OptionsUIMgr::Revive lifts a result below 1 to 1 afterwards. The money is kept.
  SetStatus(_stats.Money(), attack / 2);
}

// Takes the action already under way and ends it at once, with no walk and no blow.
void Player::FinishAction() { enemyBar->ActionUnderWay("Player.FinishAction").End(); }

void Player::UpgradeAnimationPlay() {
  if (upgradeVideo) {
    upgradeVideo->Object().SetActive(true);
    upgradeVideo->Play();
  }
  if (upgradeSound) upgradeSound->Play();
}

void Player::HideVideo(Engine::VideoPlayer& videoPlayer) { videoPlayer.Object().SetActive(false); }

void Player::OnUpdate(float deltaTime) {
  // The animator and the two sounds go in as plain pointers that may be null; the body is
  // dereferenced and must exist.
  switch (_attackWalk.Step({*fighter, _animator.Get(), moveSound.Get(), attackSound.Get()}, _playerAttackPosition,
                           _playerIdlePosition, deltaTime, GetGame().FrameCount())) {
    case Tool::AttackWalk::Event::None:
      break;
    case Tool::AttackWalk::Event::Hit:
      Hit();
      break;
    case Tool::AttackWalk::Event::Back:
      // The standing state is restored before the action ends, so whatever the end of the turn
      // sets off finds the fighter at rest with its label shown.
      animating = false;
      playerAttribute->SetActive(true);
      _action.End();
      break;
  }
}

void Player::Hit() {
  Rules::HitModifiers m;
  m.addMoneyByAttack = EquipmentParameter(Equip::EquipmentType::AddMoneyByAttack);
  m.addPlayerAttributeByAttack = EquipmentParameter(Equip::EquipmentType::AddPlayerAttributeByAttack);
  m.addPlayerHurt = EquipmentParameter(Equip::EquipmentType::AddPlayerHurt);
  m.buffAddPlayerHurt = BuffParameter(Buff::BuffType::AddPlayerHurt);
  m.buffReducePlayerHurt = BuffParameter(Buff::BuffType::ReducePlayerHurt);
  // The whole blow is worked out from the attribute as it stands now. Attribute gained through
  // equipment in this hit is added afterwards and so counts only from the next blow.
  const Rules::Hit hit = Rules::FighterHit(_stats.Attribute(), m);
  if (m.addMoneyByAttack) ChangeMoney(hit.money);
  if (m.addPlayerAttributeByAttack) ChangeAttribute(hit.attribute);
  // The enemy bar answers the blow with an amount of money, paid on top of what the equipment
  // gave.
  int gained = enemyBar->EnemyBeAttack(hit.value);
  ChangeMoney(gained);
}

}  // namespace Script
