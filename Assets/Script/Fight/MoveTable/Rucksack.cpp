/*
 * Builds the board's ring of slots and walks a marker round it. MoveTurnTable stores the action
 * and the number of steps, OnUpdate takes the steps on a timer and then passes the action to Stop,
 * which pays the move bonuses and lets the slot under the marker take effect. That effect may
 * order another move, so one action can pass through several landings. OnCreate must build the
 * slots before InitRucksackSlot can fill them, and slots are addressed by ring position, not by
 * the order in which their cells are created.
 */
#include "Assets/Script/Fight/MoveTable/Rucksack.h"

#include <climits>
#include <utility>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/MaxUI.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TipUI.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Script::MoveTable {

namespace {

// Three rows of seven cells, created row by row: the inner five of the middle row are blocks.
constexpr int FirstBlock = 8;
constexpr int LastBlock = 12;
constexpr int ExpectedSlotSum = 21;
// The ring runs along the first row, over the end of the middle row, back along the third and over
// the start of the middle one: position 7 is cell 13, position 8 is cell 20 and position 15 is
// cell 7.
constexpr int RingCreationIndex[Rucksack::RingSize] = {0, 1, 2, 3, 4, 5, 6, 13, 20, 19, 18, 17, 16, 15, 14, 7};

}  // namespace

int Rucksack::CreationIndexOf(int ringPosition) {
  if (ringPosition < 0 || ringPosition >= RingSize) return -1;
  return RingCreationIndex[ringPosition];
}

// The step sound and the block picture only sound and show; the board works without them.
void Rucksack::OnCreate() {
  {
    const FightContext fight = FightContext::Of(GetScene());
    Adopt(enemyBar, fight.enemyBar);
    Adopt(equipmentBar, fight.equipmentBar);
    Adopt(buffBar, fight.buffBar);
    Adopt(player, fight.player);
  }
  _slotList.clear();
  _attackSlotList.clear();
  // Checked after the adoption above, so that references filled from the fight context do not
  // count as missing. The explanation's note widgets are not listed, as they are optional.
  bool wired = Tool::CheckRequired("Rucksack", {{"rucksackSlot", rucksackSlot},
                                                {"upgradeUI", upgradeUI},
                                                {"gameEventUI", gameEventUI},
                                                {"tipUI", tipUI},
                                                {"slotValueExplainUI", slotValueExplainUI},
                                                {"slotValueExplainText", slotValueExplainText},
                                                {"maxUI", maxUI},
                                                {"enemyBar", enemyBar},
                                                {"equipmentBar", equipmentBar},
                                                {"buffBar", buffBar},
                                                {"player", player}});
  if (rucksackSlot) {
    if (slotSum != ExpectedSlotSum)
      Engine::Log::Error("Rucksack: slotSum is " + std::to_string(slotSum) +
                         "; a ring of 16 slots needs 21 cells (16 slots and 5 blocks)");
    std::vector<RucksackSlot*> cells;
    for (int j = 0; j < slotSum; ++j) {
      Engine::SceneObject* cell = GetScene().Instantiate(*rucksackSlot, &Object());
      cell->localScale = {1, 1, 1};
      auto* slot = cell->GetComponent<RucksackSlot>();
      if (!slot) {
        Engine::Log::Error("Rucksack: the cell template carries no RucksackSlot");
        // Adding the component keeps the ring whole; a skipped cell would shift the creation
        // indexes of those after it.
        slot = cell->AddComponent<RucksackSlot>();
      }
      slot->NoSelect();
      if (j >= FirstBlock && j <= LastBlock) {
        if (slot->sprite) slot->sprite->picture = blockSprite;
        // The null holds the block's place, so an index into cells stays equal to the creation
        // index that RingCreationIndex uses.
        cells.push_back(nullptr);
        continue;
      }
      cells.push_back(slot);
    }
    if (slotSum == ExpectedSlotSum) {
      for (int p = 0; p < RingSize; ++p) _slotList.push_back(cells[static_cast<size_t>(RingCreationIndex[p])]);
    } else {
      // No ring layout fits: keep the cells in creation order so nothing reads past the list.
      for (RucksackSlot* s : cells)
        if (s && _slotList.size() < static_cast<size_t>(RingSize)) _slotList.push_back(s);
    }
    // Done once the list is in its final order, because the index given to each slot is its ring
    // position.
    for (size_t i = 0; i < _slotList.size(); ++i) _slotList[i]->Init(this, enemyBar.Get(), static_cast<int>(i));
  }
  // The first slot is lit by hand, since the callback below runs on moves and none has happened
  // yet.
  if (RucksackSlot* s = SlotAt(NowPosition())) s->BeSelect();
  _nowPosition.onMoved = [this](int from, int to) {
    if (RucksackSlot* s = SlotAt(from)) s->NoSelect();
    if (RucksackSlot* s = SlotAt(to)) s->BeSelect();
  };
  // HideUI uses its panels without a null test, so it runs just when every required reference is
  // set.
  if (wired) HideUI();
  _time = Tool::Time::OwnTime(moveTime);
  // The attack slots follow the fighter's attribute; the turn's controls come back through here.
  if (player) player->onAttributeChanged.Add(this, [this](int attribute) { UpgradeAttackSlotValue(attribute); });
  if (enemyBar) enemyBar->onControlsShown.Add(this, [this](bool shown) { ControlsShown(shown); });
}

RucksackSlot* Rucksack::SlotAt(int position) const {
  if (position < 0 || position >= static_cast<int>(_slotList.size())) return nullptr;
  return _slotList[static_cast<size_t>(position)].Get();
}

std::vector<RucksackSlot*> Rucksack::RingSlots() const {
  std::vector<RucksackSlot*> out;
  for (auto& s : _slotList) out.push_back(s.Get());
  return out;
}

// For callers without an action in hand: the one under way is fetched, so the landing has
// something to hand on.
void Rucksack::MoveTurnTable(int distance) {
  if (!enemyBar) {
    Engine::Log::Error("Rucksack: no enemy bar is set; the marker does not move");
    return;
  }
  MoveTurnTable(distance, enemyBar->ActionUnderWay("Rucksack.MoveTurnTable"));
}

// An action already held is kept and the one passed in is not used; otherwise an empty one is
// replaced by the action under way. The step count restarts at 0 from the marker's present slot,
// so what was left of a replaced move is dropped.
void Rucksack::MoveTurnTable(int distance, PlayerAction action) {
  // A move ordered while one is under way replaces it as part of the same action, which the
  // one landing still hands on.
  if (!_action) _action = action || !enemyBar ? std::move(action) : enemyBar->ActionUnderWay("Rucksack.MoveTurnTable");
  float parameter = 0;
  bool slow = buffBar->TryGetBuffParameter(Buff::BuffType::MoveSlow, parameter);
  enemyBar->HideMoveTableButtonAndActionPropBar();
  animating = true;
  _startMove = true;
  _nowMoveDistance = 0;
  // A slowed marker moves one slot forward, whatever was asked (a backward move too).
  int effective = slow ? 1 : distance;
  // The negation two lines down would overflow for INT_MIN, which has no positive counterpart in
  // an int.
  if (effective == INT_MIN) effective = -INT_MAX;
  _nowMoveUnit = effective >= 1 ? 1 : -1;
  // The step count is the distance without its sign: -3 gives unit -1 and -1 x -3 = 3 steps.
  _moveDistance = _nowMoveUnit * effective;
  // No slot shows the sign until the first step.
  if (RucksackSlot* s = SlotAt(NowPosition())) s->NoSelect();
}

void Rucksack::OnUpdate(float deltaTime) {
  if (!_startMove) return;
  animating = true;
  _time.Timing(deltaTime);
  // The step test comes first: a move ends on the first frame after its last step whose timer is
  // not yet due.
  if (_time.IsTime()) {
    ChangeNowPosition(_nowMoveUnit);  // the marker's slot lights the new slot
    ++_nowMoveDistance;
    if (moveTableSource) moveTableSource->Play();
    _time.ClearTime();
  } else if (_nowMoveDistance >= _moveDistance) {
    // The move's state is cleared before Stop, because the landing's slot may call MoveTurnTable
    // at once; clearing afterwards would wipe out the new move.
    animating = false;
    _startMove = false;
    _time.ClearTime();
    _moveDistance = 0;
    _nowMoveDistance = 0;
    Stop(std::move(_action));
  }
}

void Rucksack::ChangeNowPosition(int value) { _nowPosition.Step(value); }

// Prefers the action held by a move and falls back on the one under way, so a landing asked for
// directly still has one to hand on.
void Rucksack::Stop() {
  if (_action) {
    Stop(std::move(_action));
  } else if (enemyBar) {
    Stop(enemyBar->ActionUnderWay("Rucksack.Stop"));
  } else {
    Engine::Log::Error("Rucksack: no enemy bar is set; the landing does nothing");
  }
}

void Rucksack::Stop(PlayerAction action) {
  slotAnimating = true;
  Equip::Equipment* equipment = nullptr;
  // Both move bonuses pay a truncated share of the attribute: 0.5 of 25 pays 12. If equipment and
  // buff are both held, both are paid.
  if (equipmentBar->TryGetEquipment(Equip::EquipmentType::AddMoneyByMove, equipment))
    player->ChangeMoney(Tool::Scaled(equipment->GetNowParameter(), player->Attribute()));

  SlotValue* value = GetNowSlotValue();
  float parameter = 0;
  // The buff's presence alone gives one free level; its parameter is not used. The upgrade comes
  // before StopEffect, so the landing takes effect with the value already upgraded.
  if (value && value->slotType == SlotValueType::CanUpgrade &&
      buffBar->TryGetBuffParameter(Buff::BuffType::FreeUpgradeByStop, parameter))
    value->Upgrade(1);
  if (buffBar->TryGetBuffParameter(Buff::BuffType::AddMoneyByMove, parameter))
    player->ChangeMoney(Tool::Scaled(parameter, player->Attribute()));

  if (value) {
    value->StopEffect(std::move(action));
  } else {
    // An empty slot has no effect; the turn still has to pass or the fight would stall.
    Engine::Log::Error("Rucksack: no slot value at ring position " + std::to_string(NowPosition()));
    action.End();
  }
}

// Position in the list is ring position. A short list fills the first slots and leaves the rest as
// they were, and values past the sixteenth are ignored. The attack slots are collected anew, so a
// second call does not list them twice.
void Rucksack::InitRucksackSlot(const std::vector<SlotValue*>& slotValue) {
  if (slotValue.size() < static_cast<size_t>(RingSize))
    Engine::Log::Error("Rucksack: " + std::to_string(slotValue.size()) +
                       " slot values for a ring of 16; the world layout must give 16");
  _attackSlotList.clear();
  for (int p = 0; p < RingSize && p < static_cast<int>(slotValue.size()); ++p) {
    SlotValue* value = slotValue[static_cast<size_t>(p)];
    PutEquipment(p, value);
    if (value && value->id == AttackSlotValueId)
      if (RucksackSlot* s = SlotAt(p)) _attackSlotList.push_back(s);
  }
}

void Rucksack::PutEquipment(int position, SlotValue* slotValue) {
  RucksackSlot* slot = SlotAt(position);
  if (!slot || !slotValue) return;
  // The link is set on both sides: the slot learns its value and the value its ring position.
  slot->SetValue(slotValue);
  slotValue->PutInTurntable(position);
}

std::vector<SlotValue*> Rucksack::GetAllSlotValue() const {
  std::vector<SlotValue*> out;
  // Empty slots stay in the list as null, so an index still is a ring position.
  for (auto& s : _slotList) out.push_back(s ? s->slotValue.Get() : nullptr);
  return out;
}

SlotValue* Rucksack::SlotValueAt(size_t position) const {
  if (position >= _slotList.size() || !_slotList[position]) return nullptr;
  return _slotList[position]->slotValue.Get();
}

SlotValue* Rucksack::GetNowSlotValue() const {
  RucksackSlot* s = SlotAt(NowPosition());
  return s ? s->slotValue.Get() : nullptr;
}

void Rucksack::UpgradeAttackSlotValue(int playerAttribute) {
  for (auto& s : _attackSlotList)
    if (s && s->slotValue) s->slotValue->UpgradeByPlayerAttribute(playerAttribute);
}

// Called through the enemy bar's onControlsShown. The panel of the slot under the marker opens
// only when the controls appear, while the move button follows both showing and hiding.
void Rucksack::ControlsShown(bool shown) {
  if (shown) {
    SlotEffectDone();
    if (SlotValue* value = GetNowSlotValue()) value->ShowUI();
  }
  if (EnemyBar* bar = enemyBar.Get())
    if (bar->moveTableButton) bar->moveTableButton->Object().SetActive(shown);
}

void Rucksack::ShowTip(const std::string& explain) {
  tipUI->Object().SetActive(true);
  tipUI->ShowHint(explain);
}

void Rucksack::ShowSlotValueExplainUI(const std::string& explain) { ShowSlotValueExplainUI(explain, {}); }

void Rucksack::ShowSlotValueExplainUI(const std::string& explain, const std::string& note) {
  slotValueExplainUI->SetActive(true);
  slotValueExplainText->text = explain;
  if (slotValueExplainNote) slotValueExplainNote->SetActive(!note.empty());
  // The text is set even when the note is empty, so an earlier note does not linger.
  if (slotValueExplainNoteText) slotValueExplainNoteText->text = note;
}

void Rucksack::HideSlotValueExplainUI() { slotValueExplainUI->SetActive(false); }

// The event panel is left open here; HideGameEventUI closes it, and the move button calls both.
void Rucksack::HideUI() {
  upgradeUI->HideUI();
  maxUI->HideUI();
}

void Rucksack::HideGameEventUI() { gameEventUI->HideUI(); }

}  // namespace Script::MoveTable
