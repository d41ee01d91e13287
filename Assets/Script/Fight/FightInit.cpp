#include "Assets/Script/Fight/FightInit.h"

#include <string>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/MoveTable/SlotValueFactory.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Log.h"

namespace Script {

namespace {
constexpr int RingSlotCount = 16;

// Values that never reach the board would stand about the screen; they go.
void DestroyValues(const std::vector<MoveTable::SlotValue*>& values) {
  for (auto* v : values) v->Object().Destroy();
}
}  // namespace

void FightInit::OnStart() {
  DAO::Dao dao;
  int world = KeepFileMgr::GetWorldID();
  if (world == 0) world = 1;  // a fight started without a chosen world plays the first one
  _worldData = dao.GetWorldData(world);
  if (!_worldData) {
    Engine::Log::Error("FightInit: no record for world " + std::to_string(world) + ", the fight cannot begin");
    return;
  }
  if (!Init()) return;
  int level = 0;
  InitLevelMgr(level);
  if (!InitEnemyBar(level)) return;
  // The fighter moves first.
  enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
}

bool FightInit::Init() {
  bool filled = InitRucksack();
  InitPlayer();
  if (showPropBar) showPropBar->Object().SetActive(false);
  return filled;
}

void FightInit::InitPlayer() {
  if (player) player->SetStatus(10, 5);
}

bool FightInit::InitRucksack() {
  if (!rucksack || !enemyBar || !slotValueTemplate) {
    Engine::Log::Error("FightInit: the board, the enemy bar or the slot value template is not set in the scene");
    return false;
  }
  DAO::Dao dao;
  auto records = dao.GetRucksackSlotValueDataList();
  // Every record whose id matches is appended, so one id may give several values.
  std::vector<std::shared_ptr<const Data::RucksackSlotValueData>> sequence;
  for (int32_t id : _worldData->slotValueIds)
    for (auto& record : records)
      if (record && record->id == id) sequence.push_back(record);

  MoveTable::SlotValueFactory factory;
  factory.Init(slotValueTemplate, enemyBar.Get(), rucksack.Get(), showPropBar.Get());
  std::vector<MoveTable::SlotValue*> values;
  for (auto& record : sequence) {
    MoveTable::SlotValue* value = factory.CreateSlotValue(record);
    if (!value) {
      Engine::Log::Error("FightInit: slot value record " + std::to_string(record->id) + " could not be made");
      DestroyValues(values);
      return false;
    }
    values.push_back(value);
  }
  if (static_cast<int>(values.size()) < RingSlotCount) {
    Engine::Log::Error("FightInit: world " + std::to_string(_worldData->id) + " gives " +
                       std::to_string(values.size()) + " slot values, the board needs 16");
    DestroyValues(values);
    return false;
  }
  rucksack->InitRucksackSlot(values);
  return true;
}

void FightInit::InitLevelMgr(int nowLevel) {
  if (levelMgr) levelMgr->Init(_worldData, nowLevel);
}

bool FightInit::InitEnemyBar(int nowLevel) {
  if (nowLevel < 0 || nowLevel >= static_cast<int>(_worldData->enemyDatas.size())) {
    Engine::Log::Error("FightInit: world " + std::to_string(_worldData->id) + " has no enemy for level " +
                       std::to_string(nowLevel));
    return false;
  }
  enemyBar->CreateEnemy(_worldData->enemyDatas[static_cast<size_t>(nowLevel)], nowLevel);
  return true;
}

}  // namespace Script
