// GameEvent: one random board event, made from its record by the event bar. Each kind applies its
// own effect through the bar, which reaches the fighter, the enemy side, the buffs and the props.
// An event keeps no state between uses.
#pragma once
#include <memory>

#include "Assets/Script/Fight/Enemy/PlayerAction.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LocalData/GameEventData.h"
#include "Engine/Ref.h"

namespace Script {
class Player;
class Enemy;
class EnemyBar;
class EnemyStatusBar;
}  // namespace Script
namespace Script::Buff {
class BuffBar;
}
namespace Script::Prop {
class ActionPropBar;
}
namespace Script::Status {
class Blood;
}  // namespace Script::Status
using Blood = Script::Status::Blood;

namespace Script::MoveTable::GameEvents {

class GameEventBar;

class GameEvent {
 public:
  virtual ~GameEvent() = default;

  // The event's record: its id, explanation, kind name and parameters (shared game data).
  std::shared_ptr<const ::Data::GameEventData> Data;

  void Init(std::shared_ptr<const ::Data::GameEventData> data, GameEventBar* theGameEventBar);
  // What the bar gives: the record and the fight's managers, which the event reaches through.
  void Init(std::shared_ptr<const ::Data::GameEventData> data, const FightContext& fight);
  virtual void Effect() = 0;
  // Applied as part of `action` (the landing's), which the event may read and never ends: the
  // slot that drew the event does.
  void Effect(const PlayerAction& action);

 protected:
  // The first parameter of the record (p0); 0 for a record that has none. The records of the
  // kinds that read it are refused at load without one.
  float P0() const;

  // What the kinds act on, each null when the scene has none (the event then does nothing).
  Player* GetPlayer() const;
  EnemyBar* GetEnemyBar() const;
  EnemyStatusBar* GetEnemyStatusBar() const;  // of the enemy standing now
  Blood* GetEnemyBlood() const;               // of the enemy standing now
  Buff::BuffBar* GetBuffBar() const;
  Prop::ActionPropBar* GetActionPropBar() const;
  // One line to the log when an event finds nothing to act on.
  void NothingToDo(const char* what) const;

  // The action this event is applied in, while Effect runs; null outside it.
  const PlayerAction* Action() const { return _action; }

  Engine::Ref<GameEventBar> gameEventBar;

 private:
  FightContext _fight;
  const PlayerAction* _action = nullptr;
};

}  // namespace Script::MoveTable::GameEvents
