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
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"

namespace Script {

// The labels, the sounds and the upgrade video only show and sound what the rules do: a fighter
// without them plays the same fight, so they are optional and tested where used. levelMgr is
// read by no rule of the fighter's.
void Player::OnCreate() {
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
  if (attributeText) attributeText->ShowText(_attribute);
  if (moneyText) moneyText->ShowText(_money);
  _attackWalk = Tool::AttackWalk(+1, Speed, MoveID, AttackID, AttackStopTime);
  if (!wired) return;

  _playerAttackPosition = playerAttackPosition->WorldPosition();
  _playerIdlePosition = fighter->WorldPosition();
  _playerAttackPosition.y = _playerIdlePosition.y;
  _playerAttackPosition.z = 0;

  _animator = fighter->GetComponent<Engine::Animator>();
  if (!_animator) _animator = fighter->GetComponentInChildren<Engine::Animator>(true);
  playerAttribute->SetWorldPosition({_playerIdlePosition.x + 0.5f, _playerIdlePosition.y + 2.5f, 0});

  if (upgradeVideo) {
    upgradeVideo->Object().SetActive(false);
    upgradeVideo->AddEndListener(this, [this](Engine::VideoPlayer& videoPlayer) { HideVideo(videoPlayer); });
  }
}

void Player::SetStatus(int money, int attribute) {
  _money = money;
  _attribute = attribute;
  if (moneyText) moneyText->ShowText(_money);
  if (attributeText) attributeText->ShowText(_attribute);
}

void Player::ChangeMoney(int value) {
  _money = std::max(Tool::Saturate(static_cast<int64_t>(_money) + value), 0);
  if (moneyText) moneyText->ShowText(_money);
}

void Player::ChangeAttribute(int value) {
  _attribute = Tool::Saturate(static_cast<int64_t>(_attribute) + value);
  if (attributeText) attributeText->ShowText(_attribute);
  rucksack->UpgradeAttackSlotValue(_attribute);
  if (_attribute > 0) return;
  // One defeat until a revive: another hit, roll or event on the fallen fighter must not record
  // it again (it would remember world 0). Nor does anything count once the player has left.
  if (_defeated || optionsUIMgr->Leaving()) return;
  _defeated = true;

  // Defeated: the run is over unless the one revive brings the fighter back.
  fighter->SetActive(false);
  playerAttribute->SetActive(false);
  optionsUIMgr->nowWorld = KeepFileMgr::GetWorldID();
  KeepFileMgr::SetWorld(0);
  KeepFileMgr::SetEnemyAttack(0);
  KeepFileMgr::AddWorldMoney(KeepFileMgr::GetFightWorldMoney());
  KeepFileMgr::IsReadFile = false;
  optionsUIMgr->OpenLose();
}

void Player::AddAttribute(int value) { AddAttribute(value, enemyBar->ActionUnderWay("Player.AddAttribute")); }

void Player::AddAttribute(int value, PlayerAction action) {
  if (value >= 1) {
    _attribute = Tool::Saturate(static_cast<int64_t>(_attribute) + value);
    if (attributeText) attributeText->ShowText(_attribute);
    rucksack->UpgradeAttackSlotValue(_attribute);
    UpgradeAnimationPlay();
  }
  action.End();
}

void Player::Attack() {
  // Ordered outside any action (the scene's own entry): the walk is an action all the same.
  Attack(enemyBar->Phase() == TurnPhase::PlayerInput ? enemyBar->TryBeginPlayerAction("Player.Attack")
                                                     : enemyBar->ActionUnderWay("Player.Attack"));
}

void Player::Attack(PlayerAction action) {
  // An order while the walk is under way starts it again as part of the same action, which the
  // walk back still ends once.
  if (!_action) _action = action ? std::move(action) : enemyBar->ActionUnderWay("Player.Attack");
  _attackWalk.Start(GetGame().FrameCount());
  animating = true;
  playerAttribute->SetActive(false);
}

void Player::BeAttack(int value) {
  int v = value;
  float buffParameter = 0;
  if (buffBar->TryGetBuffParameter(Buff::BuffType::Defense, buffParameter)) v = 0;
  Equip::Equipment* equipment = nullptr;
  if (equipmentBar->TryGetEquipment(Equip::EquipmentType::ReduceEnemyHurt, equipment))
    v = std::min(Tool::Saturate(static_cast<int64_t>(v) - Tool::Scaled(equipment->GetNowParameter(), v)), 0);
  if (equipmentBar->TryGetEquipment(Equip::EquipmentType::AddMoneyByBeAttack, equipment))
    ChangeMoney(-Tool::Scaled(equipment->GetNowParameter(), v));
  ChangeAttribute(v);
}

void Player::Revive() {
  _defeated = false;
  fighter->SetActive(true);
  playerAttribute->SetActive(true);
  int attack = 0;
  if (Enemy* enemy = enemyBar->GetEnemy())
    attack = enemy->enemyStatusBar->attack;
  else
    Engine::Log::Warning("Player: revived with no enemy standing; the attribute becomes 0");
  SetStatus(_money, attack / 2);
}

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
  switch (_attackWalk.Step({*fighter, _animator.Get(), moveSound.Get(), attackSound.Get()}, _playerAttackPosition,
                           _playerIdlePosition, deltaTime, GetGame().FrameCount())) {
    case Tool::AttackWalk::Event::None:
      break;
    case Tool::AttackWalk::Event::Hit:
      Hit();
      break;
    case Tool::AttackWalk::Event::Back:
      animating = false;
      playerAttribute->SetActive(true);
      _action.End();
      break;
  }
}

void Player::Hit() {
  const int a = _attribute;
  Equip::Equipment* equipment = nullptr;
  if (equipmentBar->TryGetEquipment(Equip::EquipmentType::AddMoneyByAttack, equipment))
    ChangeMoney(Tool::Scaled(equipment->GetNowParameter(), a));
  if (equipmentBar->TryGetEquipment(Equip::EquipmentType::AddPlayerAttributeByAttack, equipment))
    ChangeAttribute(Tool::Scaled(equipment->GetNowParameter(), a));

  int64_t bonus = 0;
  if (equipmentBar->TryGetEquipment(Equip::EquipmentType::AddPlayerHurt, equipment))
    bonus = Tool::Scaled(equipment->GetNowParameter(), -a);
  float b = 0;
  if (buffBar->TryGetBuffParameter(Buff::BuffType::AddPlayerHurt, b)) bonus += Tool::Scaled(b, -a);
  if (buffBar->TryGetBuffParameter(Buff::BuffType::ReducePlayerHurt, b)) bonus -= Tool::Scaled(b, -a);

  int gained = enemyBar->EnemyBeAttack(Tool::Saturate(bonus - a));
  ChangeMoney(gained);
}

}  // namespace Script
