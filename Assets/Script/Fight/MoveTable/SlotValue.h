// SlotValue: what a board slot holds. A small picture that applies its effect when the marker
// stops on its slot; a long press on it shows its explanation. One subclass per kind.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Enemy/PlayerAction.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/SlotValueType.h"
#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {
class Player;
class EnemyBar;
}  // namespace Script
namespace Script::Prop {
class ShowPropBar;
}
namespace Script::MoveTable::GameEvents {
class GameEventBar;
}

namespace Script::MoveTable {

class Rucksack;

class SlotValue : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> slotValueImage;
  int id = 0;
  // The record's lists, shared with the record (never copied, never changed). Null on a value
  // that was not made from a record; the accessors below then read nothing.
  std::shared_ptr<const std::vector<float>> propParameter;
  std::shared_ptr<const std::vector<int32_t>> moneyParameter;
  std::shared_ptr<const std::vector<Engine::Picture>> photos;
  std::string explain;
  int nowPosition = 0;
  SlotValueType slotType = SlotValueType::Common;
  int nowLevel = 0;  // what the save keeps for each ring position

  void Init(Player* thePlayer, Rucksack* theRucksack, EnemyBar* theEnemyBar, Prop::ShowPropBar* theShowPropBar);
  // What the factory gives: the fight's managers, from which the value takes what it reaches.
  void Init(const FightContext& fight);
  void PutInTurntable(int position) { nowPosition = position; }

  // The effect of landing on the value's slot, as part of `action` (the move's): the kind ends
  // it or hands it on (to the fighter's walk, a further move, the shop). The base does nothing,
  // so the action is dropped: logged, and its round starts all the same.
  virtual void StopEffect(PlayerAction action) { static_cast<void>(action); }
  // The same from the scene's own order, outside a move: part of the action under way.
  void StopEffect();
  virtual void ShowUI() {}
  virtual void Upgrade(int /*upgradeLevel*/) {}
  virtual void UpgradeByPlayerAttribute(int /*playerAttribute*/) {}
  virtual void SetLevel(int level) { Upgrade(level); }
  // A word beside the explanation that a long press shows (none for most kinds).
  virtual std::string ExplainNote() const { return {}; }

  // The number of levels: one picture a level.
  int PhotoCount() const { return photos ? static_cast<int>(photos->size()) : 0; }
  // The picture of a level; empty when the record has none there.
  Engine::Picture Photo(int level) const;
  // Entry i of the parameter / price list; 0 (and a log line) when the record is too short.
  float PropParameter(int index) const;
  int MoneyParameter(int index) const;

  // Long press timing.
  bool WantsPointer() const override { return true; }
  bool OnPointerPressed(const Engine::PointerEvent&) override;
  bool OnPointerReleased(const Engine::PointerEvent&) override;
  void OnUpdate(float deltaTime) override;
  bool AtRest() const override { return !isPointerDown; }

 protected:
  void ChangeSprite(Engine::Picture sprite);
  // How this value is named in log lines.
  std::string Describe() const;

  Engine::Ref<Player> player;
  Engine::Ref<Rucksack> rucksack;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Prop::ShowPropBar> showPropBar;
  Engine::Ref<GameEvents::GameEventBar> gameEventBar;

 private:
  bool isPointerDown = false;
  float pointerDownTime = 0;
  float longPressDuration = 0.5f;
};

}  // namespace Script::MoveTable
