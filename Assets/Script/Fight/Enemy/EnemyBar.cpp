#include "Assets/Script/Fight/Enemy/EnemyBar.h"

#include <algorithm>
#include <climits>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyFactory.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Rules/CombatRules.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Script {

EnemyBar::EnemyBar() {
  _turn.onChanged = [this](TurnPhase from, TurnPhase to) { onPhaseChanged.Invoke(from, to); };
}
EnemyBar::~EnemyBar() = default;

// The two sounds are only handed on to the enemies, which play what they are given.
void EnemyBar::OnCreate() {
  {
    const FightContext fight = FightContext::Of(GetScene());
    Adopt(player, fight.player);
    Adopt(buffBar, fight.buffBar);
    Adopt(rucksack, fight.rucksack);
    Adopt(equipmentBar, fight.equipmentBar);
    Adopt(levelMgr, fight.levelMgr);
    Adopt(actionPropBar, fight.actionPropBar);
  }
  Tool::CheckRequired("EnemyBar", {{"player", player},
                                   {"buffBar", buffBar},
                                   {"rucksack", rucksack},
                                   {"equipmentBar", equipmentBar},
                                   {"enemyPosition", enemyPosition},
                                   {"enemyAttackPosition", enemyAttackPosition},
                                   {"levelMgr", levelMgr},
                                   {"moveTableButton", moveTableButton},
                                   {"actionPropBar", actionPropBar}});
  _factory = std::make_unique<EnemyFactory>(GetScene());
}

void EnemyBar::CreateEnemy(const std::shared_ptr<const Data::EnemyData>& enemyData, int nowLevel) {
  // Made on demand, so a call that comes before OnCreate still has a factory.
  if (!_factory) _factory = std::make_unique<EnemyFactory>(GetScene());
  Enemy* enemy = _factory->CreateEnemy(enemyData, nowLevel, player->Attribute());
  // On failure _enemy keeps its former value; the factory has already logged the reason.
  if (!enemy) return;
  _enemy = enemy;
  PlaceEnemy(*enemy);
}

void EnemyBar::PlaceEnemy(Enemy& enemy) {
  Engine::SceneObject& figure = enemy.Object();
  Engine::SceneObject* topMarker = figure.FindDeep(TopName);
  Engine::SceneObject* bottomMarker = figure.FindDeep(BottomName);
  Engine::Vec3 anchor = enemyPosition->WorldPosition();

  // Both markers are read before the figure moves: the "Bottom" marker lands on the anchor.
  Engine::Vec3 top{};
  if (topMarker)
    top = topMarker->WorldPosition();
  else
    Engine::Log::Error("EnemyBar: enemy figure '" + figure.name +
                       "' has no child marker \"Top\"; its status bar sits at its origin");
  if (bottomMarker) {
    Engine::Vec3 bottom = bottomMarker->WorldPosition();
    // Treats the marker positions as offsets from the figure's origin, which holds while the new
    // figure stands at the world origin. With the anchor at y 2, "Bottom" at y -1 and "Top" at y
    // 3, the figure goes to y 3 and the status bar to 3 + 3 + 1.5 = 7.5.
    figure.SetWorldPosition({anchor.x - bottom.x, anchor.y - bottom.y, 0});
  } else {
    Engine::Log::Error("EnemyBar: enemy figure '" + figure.name +
                       "' has no child marker \"Bottom\"; it is placed at the anchor");
    figure.SetWorldPosition({anchor.x, anchor.y, 0});
  }
  Engine::Vec3 p = figure.WorldPosition();
  enemy.enemyStatusBar->Object().SetWorldPosition({top.x + p.x, top.y + p.y + 1.5f, 0});
  enemy.enemyIdlePosition = p;
  // Init copied the attack marker's whole position. Only its x is kept, so the enemy walks level
  // with its idle spot.
  enemy.enemyAttackPosition.y = p.y;
  enemy.enemyAttackPosition.z = 0;
}

void EnemyBar::SetPreviousEnemyAttribute(int value) {
  if (!_factory) _factory = std::make_unique<EnemyFactory>(GetScene());
  _factory->SetPreviousEnemyAttribute(value);
}

Enemy* EnemyBar::GetEnemy() { return _enemy.Get(); }

void EnemyBar::EnemyStartRound() {
  if (!_turn.StartRound()) {
    Engine::Log::Warning("EnemyBar: EnemyStartRound refused: the enemy's round of this action is already under way");
    return;
  }
  if (IsEnemyDie()) {
    // The reward or win panel is up; the controls stay hidden until the level flow shows them.
    buffBar->UpdateBuff();
  } else {
    Enemy* enemy = _enemy.Get();
    AttackTimer& timer = *enemy->enemyStatusBar->attackTimer;
    if (timer.ReduceTime()) {
      // The buffs count down and the controls come back when the enemy has walked back.
      enemy->StartAttack();
      timer.ReStartTime();
    } else {
      buffBar->UpdateBuff();
      ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
    }
  }
  RunAfterAction();
}

void EnemyBar::EnemyEndRound() {
  if (Enemy* enemy = _enemy.Get()) enemy->RoundEnd();
}

void EnemyBar::ShowMoveTableButtonAndActionPropBarAndSlotValueUI() {
  if (_turn.Underlying() == TurnPhase::Action)
    Engine::Log::Warning("EnemyBar: the controls come back while an action is under way");
  _turn.GiveBack();
  // Every stop effect ends up here once the turn is back with the player: the board closes it and
  // opens the panel of the value under the marker, and the controls show.
  onControlsShown.Invoke(true);
}

void EnemyBar::HideMoveTableButtonAndActionPropBar() {
  // With no enemy standing, an enemy's round has nothing left to run: a move ordered then (the
  // board on its own, no level flow) is an action of its own.
  _turn.Ordered(IsEnemyDie());
  onControlsShown.Invoke(false);
}

int EnemyBar::EnemyBeAttack(int value) {
  Enemy* enemy = _enemy.Get();
  if (!enemy) {
    Engine::Log::Warning("EnemyBar: a hit with no enemy standing is ignored");
    return 0;
  }
  Equip::Equipment* equipment = nullptr;
  if (equipmentBar->TryGetEquipment(Equip::EquipmentType::ReduceEnemyAttack, equipment)) {
    enemy->enemyStatusBar->ChangeAttack(
        Rules::ReducedEnemyAttack(equipment->GetNowParameter(), enemy->enemyStatusBar->attack));
  }
  return enemy->BeAttack(value);
}

void EnemyBar::AddEnemyAttackTime(int value) {
  // Between two levels no enemy stands.
  if (Enemy* enemy = _enemy.Get())
    enemy->enemyStatusBar->attackTimer->AddTime(value);
  else
    Engine::Log::Warning("EnemyBar: no enemy's attack timer to lengthen");
}

int EnemyBar::PreviousEnemyAttribute() const { return _factory ? _factory->PreviousEnemyAttribute() : 0; }

void EnemyBar::TakeAwayFallenEnemy() {
  if (Enemy* enemy = _enemy.Get()) enemy->Object().Destroy();
  _enemy = nullptr;
}

void EnemyBar::Delete() {
  Enemy* enemy = _enemy.Get();
  if (!enemy) {
    Engine::Log::Warning("EnemyBar: no enemy to remove");
    return;
  }
  enemy->Object().Destroy();
  _enemy = nullptr;
  onEnemyRemoved.Invoke();
}

bool EnemyBar::IsEnemyDie() { return !_enemy; }

TurnPhase EnemyBar::Phase() const { return _turn.Phase(); }

PlayerAction EnemyBar::TryBeginPlayerAction(const char* who) {
  std::string why;
  if (unsigned serial = _turn.Begin(why)) return PlayerAction(this, who, serial);
  Engine::Log::Warning(std::string("EnemyBar: ") + who + " refused: " + why);
  return {};
}

PlayerAction EnemyBar::ActionUnderWay(const char* who) { return PlayerAction(this, who, 0); }

bool EnemyBar::Hold(std::shared_ptr<Engine::LifeToken> token, const std::string& who) {
  std::string why;
  if (_turn.Hold(std::move(token), who, why)) return true;
  Engine::Log::Warning("EnemyBar: " + who + " cannot hold the turn: " + why);
  return false;
}

void EnemyBar::Release(const std::shared_ptr<Engine::LifeToken>& token) { _turn.Release(token); }

TurnHold EnemyBar::HoldTurn(const char* who) {
  auto token = std::make_shared<Engine::LifeToken>();
  if (!Hold(token, who)) return {};
  return TurnHold(this, who, std::move(token));
}

void EnemyBar::HoldTurn(const Engine::Trackable* holder, const char* who) {
  if (holder) Hold(holder->Token(), who);
}

void EnemyBar::ReleaseTurn(const Engine::Trackable* holder) {
  if (holder) Release(holder->Token());
}

PlayerAction EnemyBar::NextHeldAction(const std::shared_ptr<Engine::LifeToken>& token, const std::string& who) {
  // Between the holder's rounds the turn is back in the player's input underneath the hold; while
  // its last action or that action's round is still under way there is no next one yet.
  if (unsigned serial = _turn.BeginHeld(token)) return PlayerAction(this, who, serial);
  return {};
}

void EnemyBar::AfterAction(const Engine::Trackable* owner, std::function<void()> then) {
  if (!then) return;
  // Asks Phase, not _phase: between the rounds of a held turn the work is still queued and waits
  // for the next EnemyStartRound.
  if (Phase() != TurnPhase::Action) {
    then();
    return;
  }
  Pending p;
  // Keeps "no owner given" apart from an owner that has since been destroyed; the first still
  // runs, the second is dropped.
  p.hasOwner = owner != nullptr;
  if (owner) p.owner = owner->Token();
  p.then = std::move(then);
  _afterAction.push_back(std::move(p));
}

void EnemyBar::RunAfterAction() {
  if (_afterAction.empty()) return;
  // Whatever these start may register again; that waits for the next action.
  std::vector<Pending> pending = std::move(_afterAction);
  _afterAction.clear();
  // The owner is tested just before its own callback, so one destroyed by an earlier callback in
  // this loop is skipped too.
  for (Pending& p : pending)
    if (!p.hasOwner || (p.owner && p.owner->alive)) p.then();
}

}  // namespace Script
