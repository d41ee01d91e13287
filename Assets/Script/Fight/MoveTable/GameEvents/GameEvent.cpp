/*
 * Gives a board event its record, its way to the fight's managers and the action it is applied in.
 * Init comes first, since the getters read the context it stores; they answer null where a link is
 * missing, and NothingToDo logs that case.
 */
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"

#include <string>
#include <utility>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Engine/Log.h"

namespace Script::MoveTable::GameEvents {

// A null bar gives an empty context, so the event is still set up but finds nothing to act on.
void GameEvent::Init(std::shared_ptr<const ::Data::GameEventData> data, GameEventBar* theGameEventBar) {
  Init(std::move(data), theGameEventBar ? theGameEventBar->Context() : FightContext{});
}

void GameEvent::Init(std::shared_ptr<const ::Data::GameEventData> data, const FightContext& fight) {
  Data = std::move(data);
  _fight = fight;
  gameEventBar = fight.gameEventBar;
}

// The action is lent for the length of the call, so the pointer is cleared before the caller's
// object can go away.
void GameEvent::Effect(const PlayerAction& action) {
  _action = &action;
  Effect();
  _action = nullptr;
}

float GameEvent::P0() const { return Data && !Data->parameterList.empty() ? Data->parameterList[0] : 0.0f; }

Player* GameEvent::GetPlayer() const { return _fight.player.Get(); }

EnemyBar* GameEvent::GetEnemyBar() const { return _fight.enemyBar.Get(); }

// Walks from bar to enemy to status bar at each call, so no pointer to an earlier enemy is kept.
EnemyStatusBar* GameEvent::GetEnemyStatusBar() const {
  EnemyBar* bar = GetEnemyBar();
  Enemy* enemy = bar ? bar->GetEnemy() : nullptr;
  return enemy ? enemy->enemyStatusBar.Get() : nullptr;
}

Blood* GameEvent::GetEnemyBlood() const {
  EnemyStatusBar* status = GetEnemyStatusBar();
  return status ? status->blood.Get() : nullptr;
}

Buff::BuffBar* GameEvent::GetBuffBar() const { return _fight.buffBar.Get(); }

Prop::ActionPropBar* GameEvent::GetActionPropBar() const { return _fight.actionPropBar.Get(); }

void GameEvent::NothingToDo(const char* what) const {
  std::string kind = Data ? Data->script : std::string("?");
  Engine::Log::Info("GameEventBar: the " + kind + " event finds no " + what + " and does nothing");
}

}  // namespace Script::MoveTable::GameEvents
