// Rucksack: the turntable board. Builds the ring of 16 slots at creation, holds the marker, steps a
// move slot by slot each frame and, at the end of a move, applies the landing bonuses and the
// landing slot value's effect. It also shows and hides the panels drawn over the board.
#pragma once
#include <string>
#include <vector>

#include "Assets/Script/Fight/Enemy/PlayerAction.h"
#include "Assets/Script/Fight/Rules/MarkerSlot.h"
#include "Assets/Script/Fight/Tool/Time/OwnTime.h"
#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Media.h"
#include "Engine/Template.h"
#include "Engine/Widgets.h"

namespace Script {
class Player;
class EnemyBar;
class TipUI;
}  // namespace Script
namespace Script::Buff {
class BuffBar;
}
namespace Script::Equip {
class EquipmentBar;
}

namespace Script::MoveTable {

class RucksackSlot;
class SlotValue;
class UpgradeUI;
class MaxUI;
class GameEventUI;

class Rucksack : public Engine::Component {
 public:
  static constexpr int RingSize = 16;

  // Set by the board itself.
  bool animating = false;      // a move is under way, from the request to the last step
  bool slotAnimating = false;  // set when a stop begins; cleared by SlotEffectDone()

  // Set in the scene.
  float moveTime = 0.25f;                          // pause between two marker steps
  int slotSum = 21;                                // cells created: 16 ring slots and 5 block cells
  const Engine::Template* rucksackSlot = nullptr;  // the cell template, carrying a RucksackSlot
  Engine::Ref<UpgradeUI> upgradeUI;
  Engine::Ref<GameEventUI> gameEventUI;
  Engine::Ref<TipUI> tipUI;
  Engine::Ref<Engine::SceneObject> slotValueExplainUI;
  Engine::Ref<Engine::TextLabel> slotValueExplainText;
  // A box over the explanation for a value's note (what an attack slot's colour means).
  Engine::Ref<Engine::SceneObject> slotValueExplainNote;
  Engine::Ref<Engine::TextLabel> slotValueExplainNoteText;
  Engine::Ref<MaxUI> maxUI;
  Engine::Picture blockSprite;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Equip::EquipmentBar> equipmentBar;
  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<Player> player;
  Engine::Ref<Engine::SoundSource> moveTableSource;  // the step sound

  // Starts a move of `distance` slots as part of `action`, which the landing hands on to the
  // value under the marker; a negative distance moves backward.
  void MoveTurnTable(int distance, PlayerAction action);
  // The same from the scene's own order: part of the action under way.
  void MoveTurnTable(int distance);
  // The landing: money bonuses, a free upgrade, then the effect of the value under the marker,
  // which receives `action`.
  void Stop(PlayerAction action);
  // The landing of the move under way (or, with none, as part of the action under way).
  void Stop();
  // Places values 0..15 into ring positions 0..15 and builds the attack-slot list.
  void InitRucksackSlot(const std::vector<SlotValue*>& slotValue);
  // Places one value at a ring position; a position of 16 or more is ignored.
  void PutEquipment(int position, SlotValue* slotValue);
  // The 16 values in ring order (entry i is the value at ring position i).
  std::vector<SlotValue*> GetAllSlotValue() const;
  // The same one by one, for what reads them every frame (no list made).
  size_t SlotCount() const { return _slotList.size(); }
  SlotValue* SlotValueAt(size_t position) const;
  SlotValue* GetNowSlotValue() const;  // null while the slot under the marker is empty
  void UpgradeAttackSlotValue(int playerAttribute);
  void ShowTip(const std::string& explain);
  void ShowSlotValueExplainUI(const std::string& explain);
  // The same with a note in its own box; an empty note leaves the box hidden.
  void ShowSlotValueExplainUI(const std::string& explain, const std::string& note);
  void HideSlotValueExplainUI();
  void HideUI();
  void HideGameEventUI();

  // The landing slot's effect has run its course and the turn is back with the player:
  // slotAnimating returns to false. The enemy bar calls it when it gives the player the controls
  // again (ShowMoveTableButtonAndActionPropBarAndSlotValueUI), the one place every stop effect
  // ends in (directly, through the attack run, through the enemy's attack or the shop's closing).
  void SlotEffectDone() { slotAnimating = false; }

  int NowPosition() const { return _nowPosition.Position(); }
  // The marker put straight on a slot (a run taken up again); its slot is lit.
  void SetNowPosition(int position) { _nowPosition.MoveTo(position); }
  // The ring slots in ring order (for the scene's layout checks and for tests).
  std::vector<RucksackSlot*> RingSlots() const;
  // The creation index of the cell at a ring position: the ring runs along the top row of three
  // rows of seven, down the right end, back along the bottom row and up the left end.
  static int CreationIndexOf(int ringPosition);

  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  bool AtRest() const override { return !_startMove; }

 private:
  // The turn's controls come back or go: the landing's effect ends, the value under the marker
  // opens its panel, and the move button follows.
  void ControlsShown(bool shown);
  void ChangeNowPosition(int value);
  RucksackSlot* SlotAt(int position) const;

  std::vector<Engine::Ref<RucksackSlot>> _slotList;        // ring order
  std::vector<Engine::Ref<RucksackSlot>> _attackSlotList;  // slots holding the attack value, ring order
  static constexpr int AttackSlotValueId = 2;
  Rules::MarkerSlot _nowPosition;  // lights the slot it moves to
  Tool::Time::OwnTime _time;
  bool _startMove = false;
  int _moveDistance = 0;
  int _nowMoveDistance = 0;
  int _nowMoveUnit = 1;
  PlayerAction _action;  // the move's, from MoveTurnTable to the landing
};

}  // namespace Script::MoveTable
