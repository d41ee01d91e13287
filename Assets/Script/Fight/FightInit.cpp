#include "Assets/Script/Fight/FightInit.h"

#include <algorithm>

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/MoveTable/SlotValueFactory.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/RunSnapshot.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script {

namespace {

// Values that never reach the board would stand about the screen; they go.
void DestroyValues(const std::vector<MoveTable::SlotValue*>& values) {
  for (auto* v : values) v->Object().Destroy();
}

std::string Join(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
  return "{" + out + "}";
}

}  // namespace

void FightInit::OnStart() {
  {
    const FightContext fight = FightContext::Of(GetScene());
    Adopt(actionPropBar, fight.actionPropBar);
    Adopt(rucksack, fight.rucksack);
    Adopt(enemyBar, fight.enemyBar);
    Adopt(showPropBar, fight.showPropBar);
    Adopt(player, fight.player);
    Adopt(levelMgr, fight.levelMgr);
  }
  const int world = KeepFileMgr::Of(GetGame()).GetWorldID();
  try {
    _dao.emplace(GetGame().Assets());
    _list = _dao->GetPropDataList();
    _worldData = _dao->GetWorldData(world);
    if (!_worldData) return CannotStart("no record for world " + std::to_string(world));
    if (!Init()) return CannotStart("the board of world " + std::to_string(world) + " cannot be filled");
  } catch (const Engine::RecordError& e) {
    // A broken record would stop every start of this world the same way.
    return CannotStart(std::string("the records of world ") + std::to_string(world) + " are broken: " + e.what());
  }

  int level = 0;
  int attack = 0;
  bool resumed = false;
  if (KeepFileMgr::Of(GetGame()).IsReadFile) {
    std::vector<int> grades = KeepFileMgr::Of(GetGame()).GetSlotValueGrade();
    if (IsCompleteRecord(grades, KeepFileMgr::Of(GetGame()).GetLevel())) {
      attack = ReadFile(grades);
      level = KeepFileMgr::Of(GetGame()).GetLevel();
      resumed = true;
    } else {
      Engine::Log::Warning("FightInit: the saved run of world " + std::to_string(world) + " is not complete (" +
                           std::to_string(grades.size()) + " slot levels, level " +
                           std::to_string(KeepFileMgr::Of(GetGame()).GetLevel()) + "); the world starts afresh");
    }
  }

  // A snapshot of the run is asked for before the record is taken up (the set-up writes parts of
  // the record again).
  RunSnapshot* snapshot = GetScene().FindComponent<RunSnapshot>();
  const std::vector<int32_t> kept = resumed && snapshot ? snapshot->Belonging() : std::vector<int32_t>{};
  if (resumed)
    ResumeSeed(level);
  else
    StartSeed();

  InitLevelMgr(level);
  if (!InitEnemyBar(level))
    return CannotStart("no enemy for level " + std::to_string(level) + " of world " + std::to_string(world));
  levelMgr->InitWorldMoney();
  if (attack != 0) {
    // The resumed enemy has the attack it had when the run was saved, and the next enemy grows
    // from that attack, not from the one the factory made for this enemy before it was replaced.
    if (EnemyStatusBar* statusBar = enemyBar->GetEnemy()->enemyStatusBar.Get()) statusBar->SetAttack(attack);
    enemyBar->SetPreviousEnemyAttribute(attack);
  }
  levelMgr->WriteFile();

  // A run kept as it stood goes on from there, on its own panel if it stood at one.
  if (!kept.empty() && snapshot->Resume(kept)) return;
  // The fighter moves first.
  enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
}

void FightInit::StartSeed() {
  KeepFile& save = KeepFileMgr::Of(GetGame());
  Engine::Random& dice = GetGame().Rand();
  uint64_t seed = 0;
  if (save.givenSeed) {
    seed = *save.givenSeed;
    save.givenSeed.reset();
    dice.Seed(seed);
  } else if (dice.State().draws == 0) {
    // The dice have not rolled since they were seeded: that seed is this run's, as it stands.
    seed = dice.State().seed;
  } else {
    seed = Run::DrawnSeed(dice).value;
    dice.Seed(seed);
  }
  save.SetRunSeed(seed);
  // A daily run says so for as long as it goes on (its equipment, its result).
  save.SetRunDaily(save.givenDailyDay ? static_cast<int>(*save.givenDailyDay + 1) : 0);
  save.givenDailyDay.reset();
}

void FightInit::ResumeSeed(int level) {
  KeepFile& save = KeepFileMgr::Of(GetGame());
  Engine::Random& dice = GetGame().Rand();
  std::optional<uint64_t> seed = save.GetRunSeed();
  if (!seed) {
    // A run saved before runs had seeds goes on with a seed of its own from here.
    seed = Run::DrawnSeed(dice).value;
    save.SetRunSeed(*seed);
  }
  // The level starts again from the dice the seed gives it, whatever was rolled before the game
  // was closed: closing and resuming does not roll the level again with new dice.
  dice.Seed(Run::LevelSeed(Run::RunSeed{*seed}, level));
}

bool FightInit::IsCompleteRecord(const std::vector<int>& grades, int level) const {
  if (static_cast<int>(grades.size()) != RingSlotCount || level < 0 ||
      level >= static_cast<int>(_worldData->enemyDatas.size()))
    return false;
  // Every key the run record is written with must be there: a key lost from a damaged save (or
  // holding no number) reads 0, which would resume a fighter with no attribute, say.
  const Engine::KeyValueStore& store = GetGame().Store();
  std::vector<std::string> keys = {KeepFileMgr::NowLevel, KeepFileMgr::AttributeName, KeepFileMgr::MoneyName,
                                   KeepFileMgr::EnemyAttackName, KeepFileMgr::PropListLength};
  for (size_t i = 0; i < grades.size(); ++i) keys.push_back(KeepFileMgr::SlotValueGrade + std::to_string(i));
  for (size_t i = 0; i < KeepFileMgr::Of(GetGame()).GetPropList().size(); ++i)
    keys.push_back(KeepFileMgr::PropName + std::to_string(i));
  for (const std::string& key : keys)
    if (!store.HasKey(key)) {
      Engine::Log::Warning("FightInit: the saved run has no \"" + key + "\"");
      return false;
    }
  return true;
}

int FightInit::ReadFile(const std::vector<int>& grades) {
  RestoreSlotLevels(grades);
  RestoreProps();
  player->SetStatus(KeepFileMgr::Of(GetGame()).GetMoney(), KeepFileMgr::Of(GetGame()).GetAttribute());
  levelMgr->WorldMoney(KeepFileMgr::Of(GetGame()).GetFightWorldMoney());
  const int attack = KeepFileMgr::Of(GetGame()).GetEnemyAttack();
  enemyBar->SetPreviousEnemyAttribute(attack);
  return attack;
}

void FightInit::RestoreSlotLevels(const std::vector<int>& grades) {
  std::vector<MoveTable::SlotValue*> values = rucksack->GetAllSlotValue();
  // Grades and values are paired by ring position, so an empty position is skipped without
  // shifting the ones after it.
  for (size_t i = 0; i < values.size() && i < grades.size(); ++i) {
    MoveTable::SlotValue* value = values[i];
    if (!value) continue;
    // A level the value does not have (a record shortened since the save, a damaged save) is
    // taken as the nearest level it has.
    const int last = std::max(value->PhotoCount() - 1, 0);
    // With 3 photos the levels are 0 to 2: a saved 5 becomes 2 and -1 becomes 0. With no photos
    // last is still 0, which keeps the clamp's bounds in order.
    const int level = std::clamp(grades[i], 0, last);
    if (level != grades[i])
      Engine::Log::Warning("FightInit: saved level " + std::to_string(grades[i]) + " at ring position " +
                           std::to_string(i) + " is read as " + std::to_string(level));
    value->SetLevel(level);
  }
}

void FightInit::RestoreProps() {
  std::vector<int> ids = KeepFileMgr::Of(GetGame()).GetPropList();
  const int slots = actionPropBar ? actionPropBar->barSlotCount : 0;
  for (size_t position = 0; position < ids.size(); ++position) {
    const int id = ids[position];
    if (id == 0) continue;
    if (static_cast<int>(position) >= slots) {
      Engine::Log::Warning("FightInit: saved props " + Join(ids) + " reach past the bar's " + std::to_string(slots) +
                           " slots; prop " + std::to_string(id) + " at position " + std::to_string(position) +
                           " is left out");
      continue;
    }
    std::shared_ptr<const Data::PropData> propData = GetPropData(id);
    if (!propData) {
      Engine::Log::Warning("FightInit: saved prop " + std::to_string(id) + " has no record; slot " +
                           std::to_string(position) + " stays empty");
      continue;
    }
    actionPropBar->SetProp(static_cast<int>(position), propData);
  }
}

void FightInit::CannotStart(const std::string& why) {
  Engine::Log::Error("FightInit: " + why + "; the fight cannot begin, back to the world select");
  // The run is given up as when it is left: its world money is banked and nothing resumes it.
  KeepFileMgr::Of(GetGame()).AddWorldMoney(KeepFileMgr::Of(GetGame()).GetFightWorldMoney());
  KeepFileMgr::Of(GetGame()).SetWorld(0);
  KeepFileMgr::Of(GetGame()).IsReadFile = false;
  GetGame().LoadScene(SelectScene);
}

bool FightInit::Init() {
  // The fighter and the panel are set up even when the board fails; only the board decides the
  // result.
  bool filled = InitRucksack();
  InitPlayer();
  if (showPropBar) showPropBar->Object().SetActive(false);
  return filled;
}

void FightInit::InitPlayer() {
  if (player) player->SetStatus(10, 5);
}

void FightInit::Test() {
  if (!showPropBar) return;
  showPropBar->Object().SetActive(true);
  showPropBar->PutShopItem();
}

bool FightInit::InitRucksack() {
  if (!rucksack || !enemyBar || !slotValueTemplate || !player || !levelMgr) {
    Engine::Log::Error(
        "FightInit: the board, the enemy bar, the fighter, the level manager or the slot value "
        "template is not set in the scene");
    return false;
  }
  auto records = _dao->GetRucksackSlotValueDataList();
  // Every record whose id matches is appended, so one id may give several values.
  std::vector<std::shared_ptr<const Data::RucksackSlotValueData>> sequence;
  for (int32_t id : _worldData->slotValueIds)
    for (auto& record : records)
      if (record && record->id == id) sequence.push_back(record);

  MoveTable::SlotValueFactory factory;
  FightContext fight = FightContext::Of(GetScene());
  fight.enemyBar = enemyBar;
  fight.rucksack = rucksack;
  fight.showPropBar = showPropBar;
  fight.player = player;
  if (player) Adopt(fight.gameEventBar, player->gameEventBar);
  factory.Init(slotValueTemplate, fight);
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

void FightInit::InitLevelMgr(int nowLevel) { levelMgr->Init(_worldData, nowLevel); }

bool FightInit::InitEnemyBar(int nowLevel) {
  // Checked before the cast, which would turn -1 into a huge index; a world without enemies fails
  // here even at level 0.
  if (nowLevel < 0 || nowLevel >= static_cast<int>(_worldData->enemyDatas.size())) return false;
  enemyBar->CreateEnemy(_worldData->enemyDatas[static_cast<size_t>(nowLevel)], nowLevel);
  return enemyBar->GetEnemy() != nullptr;
}

std::shared_ptr<const Data::PropData> FightInit::GetPropData(int id) {
  // The first record with the id is taken; on null, RestoreProps leaves the slot empty.
  for (auto& record : _list)
    if (record && record->id == id) return record;
  return nullptr;
}

}  // namespace Script
