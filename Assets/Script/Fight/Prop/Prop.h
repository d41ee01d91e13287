// Prop: one usable item in a slot of the action prop bar. A short tap uses it (the controls of
// the turn are hidden first, then its kind's Effect runs); a press held for longPressDuration
// shows its explanation until the finger is lifted and uses nothing. One subclass per kind.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Enemy/PlayerAction.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Script {
class Player;
class EnemyBar;
}  // namespace Script
namespace Script::MoveTable {
class Rucksack;
}
namespace Script::Buff {
class BuffBar;
}

namespace Script::Prop {

class ActionPropBar;

class Prop : public Engine::Component {
 public:
  int id = 0;  // the record's id, never 0
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;

  bool isPointerDown = false;  // a press is being timed
  float pointerDownTime = 0;   // seconds the current or last press was held (stops at the long press)
  float longPressDuration = 0.6f;

  // parameterList is the record's own list, shared with it and only read.
  void Init(int theId, Player* thePlayer, EnemyBar* theEnemyBar, MoveTable::Rucksack* theRucksack,
            Buff::BuffBar* theBuffBar, std::string explain, std::shared_ptr<const std::vector<float>> parameterList);
  // What the factory gives: the fight's managers, and the record's id, explanation and parameters.
  void Init(const FightContext& fight, int theId, std::string explain,
            std::shared_ptr<const std::vector<float>> parameterList);
  // What using the prop does, as part of `action` (the tap's): the kind ends it or hands it on
  // (to the fighter's walk, the board's move, the rolls it holds the turn for). The controls are
  // already hidden when it runs.
  virtual void Effect(PlayerAction action) = 0;
  // Used from outside a tap (the scene's own order): part of the action under way.
  void Effect();
  // The last press was short: a tap, not a long press.
  bool IsTime() const { return pointerDownTime < longPressDuration; }

  bool WantsPointer() const override { return true; }
  bool OnPointerPressed(const Engine::PointerEvent&) override;
  bool OnPointerReleased(const Engine::PointerEvent&) override;
  // A short tap uses the prop. FreeUpgradeSlotValue has its own rule.
  bool OnPointerClicked(const Engine::PointerEvent&) override;
  void OnUpdate(float deltaTime) override;
  bool AtRest() const override { return !isPointerDown; }
  void OnHidden() override;

 protected:
  // Starts the player's action on the enemy bar. Empty, with a log line and nothing done, when
  // the turn is not the player's to act in (an action or the enemy's round under way).
  PlayerAction BeginAction();
  // Starts the action, hides the controls and runs the effect.
  void Use();
  // Entry `index` of the record's parameters; 0 and a log line when the record has none there.
  float Parameter(size_t index) const;
  // Used up: the scene object goes, which empties the slot.
  void DestroySelf();
  // How this prop is named in log lines.
  std::string Describe() const;

  std::shared_ptr<const std::vector<float>> ParameterList;
  Engine::Ref<Player> player;
  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<ActionPropBar> actionPropBar;

 private:
  std::string _explain;
  bool _explaining = false;  // this prop's long press put the explanation up
};

}  // namespace Script::Prop
