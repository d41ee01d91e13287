// GameEventBar: holds one board event per event record and, when the marker stops on a
// random-event slot, draws one of them at random and applies it. Every record has the same
// chance whatever its kind, so a kind listed twice comes up twice as often. It also keeps the
// prop pool the prop-giving event draws from.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LocalData/GameEventKinds.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"
#include "Engine/Component.h"

namespace Script {
class Player;
class EnemyBar;
}  // namespace Script
namespace Script::Buff {
class BuffBar;
}
namespace Script::Prop {
class ActionPropBar;
class PropPool;
}  // namespace Script::Prop

namespace Script::MoveTable::GameEvents {

class GameEventBar : public Engine::Component {
 public:
  // Full name of a kind: this prefix and the short class name.
  static constexpr const char* Path = Data::GameEventKinds::Path;

  // Set in the scene.
  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Player> player;

  // Built at creation from every prop record.
  std::unique_ptr<Prop::PropPool> propPool;
  // One event object per event record, in load order; the bar owns them.
  std::vector<std::unique_ptr<GameEvent>> GameEventList;

  GameEventBar();
  ~GameEventBar() override;

  // Builds GameEventList from the event records; each event is given Context().
  void Init();
  // The fight's context as this bar's events see it: the scene's, with this bar's own references.
  FightContext Context();
  // Draws one event uniformly at random, applies it and returns it. With no event at all it logs,
  // draws nothing and answers null: the slot then just passes the turn on.
  GameEvent* Effect();
  // The same as part of `action`, which the event receives (and never ends).
  GameEvent* Effect(const PlayerAction& action);

  // Empty when every kind of the event kind table has a maker and every maker a kind; otherwise
  // what is off.
  static std::string KindsMismatch();

  void OnCreate() override;

 private:
  std::unique_ptr<DAO::Dao> _dao;
};

}  // namespace Script::MoveTable::GameEvents
