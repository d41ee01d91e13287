#include "Assets/Script/Fight/Player.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"

namespace Script {

Engine::Ref<Player> Player::instance;

void Player::OnCreate() {
  instance = this;
  if (attributeText) attributeText->ShowText(_attribute);
  if (moneyText) moneyText->ShowText(_money);
  _attackWalk = Tool::AttackWalk(+1, Speed, MoveID, AttackID, AttackStopTime);

  if (!fighter) Engine::Log::Error("Player: no fighter figure is set; the fighter cannot walk");
  if (playerAttackPosition) _playerAttackPosition = playerAttackPosition->WorldPosition();
  if (fighter) _playerIdlePosition = fighter->WorldPosition();
  _playerAttackPosition.y = _playerIdlePosition.y;
  _playerAttackPosition.z = 0;

  if (fighter) {
    _animator = fighter->GetComponent<Engine::Animator>();
    if (!_animator) _animator = fighter->GetComponentInChildren<Engine::Animator>(true);
  }
  if (playerAttribute)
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
  if (rucksack) rucksack->UpgradeAttackSlotValue(_attribute);
  if (_attribute > 0) return;

  // Defeated: the run is over unless the one revive brings the fighter back.
  if (fighter) fighter->SetActive(false);
  if (playerAttribute) playerAttribute->SetActive(false);
  if (optionsUIMgr) optionsUIMgr->nowWorld = KeepFileMgr::GetWorldID();
  KeepFileMgr::SetWorld(0);
  KeepFileMgr::SetEnemyAttack(0);
  KeepFileMgr::AddWorldMoney(KeepFileMgr::GetFightWorldMoney());
  KeepFileMgr::IsReadFile = false;
  if (optionsUIMgr)
    optionsUIMgr->OpenLose();
  else
    Engine::Log::Error("Player: defeated, but no outcome panels are set to show it");
}

void Player::AddAttribute(int value) {
  if (value >= 1) {
    _attribute = Tool::Saturate(static_cast<int64_t>(_attribute) + value);
    if (attributeText) attributeText->ShowText(_attribute);
    if (rucksack) rucksack->UpgradeAttackSlotValue(_attribute);
    UpgradeAnimationPlay();
  }
  if (enemyBar) enemyBar->EnemyStartRound();
}

void Player::Attack() {
  // Ordered outside any action (the scene's own entry): the walk is an action all the same.
  if (enemyBar && enemyBar->Phase() == TurnPhase::PlayerInput) enemyBar->TryBeginPlayerAction("Player.Attack");
  _attackWalk.Start(GetGame().FrameCount());
  animating = true;
  if (playerAttribute) playerAttribute->SetActive(false);
}

void Player::BeAttack(int value) {
  int v = value;
  float buffParameter = 0;
  if (buffBar && buffBar->TryGetBuffParameter(Buff::BuffType::Defense, buffParameter)) v = 0;
  Equip::Equipment* equipment = nullptr;
  if (equipmentBar && equipmentBar->TryGetEquipment(Equip::EquipmentType::ReduceEnemyHurt, equipment))
    v = std::min(Tool::Saturate(static_cast<int64_t>(v) - Tool::Scaled(equipment->GetNowParameter(), v)), 0);
  if (equipmentBar && equipmentBar->TryGetEquipment(Equip::EquipmentType::AddMoneyByBeAttack, equipment))
    ChangeMoney(-Tool::Scaled(equipment->GetNowParameter(), v));
  ChangeAttribute(v);
}

void Player::Revive() {
  if (fighter) fighter->SetActive(true);
  if (playerAttribute) playerAttribute->SetActive(true);
  int attack = 0;
  if (Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr; enemy && enemy->enemyStatusBar)
    attack = enemy->enemyStatusBar->attack;
  else
    Engine::Log::Warning("Player: revived with no enemy standing; the attribute becomes 0");
  SetStatus(_money, attack / 2);
}

void Player::FinishAction() {
  if (enemyBar) enemyBar->EnemyStartRound();
}

void Player::UpgradeAnimationPlay() {
  if (upgradeVideo) {
    upgradeVideo->Object().SetActive(true);
    upgradeVideo->Play();
  }
  if (upgradeSound) upgradeSound->Play();
}

void Player::HideVideo(Engine::VideoPlayer& videoPlayer) { videoPlayer.Object().SetActive(false); }

void Player::OnUpdate(float deltaTime) {
  if (!fighter) return;
  Engine::SceneObject& body = *fighter;
  switch (_attackWalk.Step({body, _animator.Get(), moveSound.Get(), attackSound.Get()}, _playerAttackPosition,
                           _playerIdlePosition, deltaTime, GetGame().FrameCount())) {
    case Tool::AttackWalk::Event::None:
      break;
    case Tool::AttackWalk::Event::Hit:
      Hit();
      break;
    case Tool::AttackWalk::Event::Back:
      animating = false;
      if (playerAttribute) playerAttribute->SetActive(true);
      if (enemyBar) enemyBar->EnemyStartRound();
      break;
  }
}

void Player::Hit() {
  const int a = _attribute;
  Equip::Equipment* equipment = nullptr;
  if (equipmentBar && equipmentBar->TryGetEquipment(Equip::EquipmentType::AddMoneyByAttack, equipment))
    ChangeMoney(Tool::Scaled(equipment->GetNowParameter(), a));
  if (equipmentBar && equipmentBar->TryGetEquipment(Equip::EquipmentType::AddPlayerAttributeByAttack, equipment))
    ChangeAttribute(Tool::Scaled(equipment->GetNowParameter(), a));

  int64_t bonus = 0;
  if (equipmentBar && equipmentBar->TryGetEquipment(Equip::EquipmentType::AddPlayerHurt, equipment))
    bonus = Tool::Scaled(equipment->GetNowParameter(), -a);
  float b = 0;
  if (buffBar && buffBar->TryGetBuffParameter(Buff::BuffType::AddPlayerHurt, b)) bonus += Tool::Scaled(b, -a);
  if (buffBar && buffBar->TryGetBuffParameter(Buff::BuffType::ReducePlayerHurt, b)) bonus -= Tool::Scaled(b, -a);

  int gained = enemyBar ? enemyBar->EnemyBeAttack(Tool::Saturate(bonus - a)) : 0;
  ChangeMoney(gained);
}

}  // namespace Script
