#include "Assets/Script/KeepFileMgr.h"

#include <cstdint>
#include <string>

#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script {

namespace {

// Longer than any list the game writes (16 board slots, a handful of prop slots): a stored
// length beyond it can only come from a damaged save, and reading it would stall the start.
constexpr int MaxStoredListLength = 1024;

std::string Indexed(const char* name, size_t index) { return name + std::to_string(index); }

}  // namespace

KeepFileMgr::KeepFileMgr(Engine::Game& game) : KeepFileMgr(game.Store()) {}

KeepFileMgr& KeepFileMgr::Of(Engine::Game& game) { return game.State<KeepFileMgr>(); }

int KeepFileMgr::Read(const char* key) const { return _store.GetInt(key); }
void KeepFileMgr::Write(const char* key, int value) { _store.SetInt(key, value); }

void KeepFileMgr::WriteList(const char* lengthKey, const char* elementKey, const std::vector<int>& values) {
  Write(lengthKey, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) _store.SetInt(Indexed(elementKey, i), values[i]);
}

std::vector<int> KeepFileMgr::ReadElements(const char* elementKey, int length) const {
  std::vector<int> out;
  if (length <= 0) return out;
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) out.push_back(_store.GetInt(Indexed(elementKey, static_cast<size_t>(i))));
  return out;
}

std::vector<int> KeepFileMgr::ReadList(const char* lengthKey, const char* elementKey) const {
  int length = Read(lengthKey);
  if (length < 0 || length > MaxStoredListLength) {
    Engine::Log::Warning(std::string("save: \"") + lengthKey + "\" holds " + std::to_string(length) +
                         ", not a list length; reading it as an empty list");
    return {};
  }
  return ReadElements(elementKey, length);
}

void KeepFileMgr::SetNowMaxWorld(int id) { Write(SolveMaxWorldName, id); }
int KeepFileMgr::GetNowMaxWorld() { return Read(SolveMaxWorldName); }
void KeepFileMgr::SetWorld(int id) { Write(NowSelectWorldName, id); }
int KeepFileMgr::GetWorldID() { return Read(NowSelectWorldName); }
void KeepFileMgr::SetLevel(int id) { Write(NowLevel, id); }
int KeepFileMgr::GetLevel() { return Read(NowLevel); }

void KeepFileMgr::SetSlotValueGrade(const std::vector<int>& grade) {
  WriteList(SlotValueListLength, SlotValueGrade, grade);
}
std::vector<int> KeepFileMgr::GetSlotValueGrade() { return ReadList(SlotValueListLength, SlotValueGrade); }

void KeepFileMgr::SetFightWorldMoney(int worldMoney) { Write(FightWorldMoneyName, worldMoney); }
int KeepFileMgr::GetFightWorldMoney() { return Read(FightWorldMoneyName); }

void KeepFileMgr::AddWorldMoney(int addWorldMoney) {
  if (addWorldMoney <= 0) return;
  int banked = GetWorldMoney();
  SetFightWorldMoney(0);
  // Money sums saturate: a damaged or absurd bank must not wrap round to a negative amount.
  SetWorldMoney(Tool::Saturate(static_cast<int64_t>(banked) + addWorldMoney));
}

void KeepFileMgr::ReduceWorldMoney(int reduceWorldMoney) {
  if (reduceWorldMoney >= 0) return;
  SetWorldMoney(Tool::Saturate(static_cast<int64_t>(reduceWorldMoney) + GetWorldMoney()));
}

void KeepFileMgr::SetWorldMoney(int worldMoney) { Write(WorldMoneyName, worldMoney); }
int KeepFileMgr::GetWorldMoney() { return Read(WorldMoneyName); }
void KeepFileMgr::SetMoney(int money) { Write(MoneyName, money); }
int KeepFileMgr::GetMoney() { return Read(MoneyName); }
void KeepFileMgr::SetAttribute(int attribute) { Write(AttributeName, attribute); }
int KeepFileMgr::GetAttribute() { return Read(AttributeName); }

void KeepFileMgr::SetPropList(const std::vector<int>& props) { WriteList(PropListLength, PropName, props); }
std::vector<int> KeepFileMgr::GetPropList() { return ReadList(PropListLength, PropName); }

void KeepFileMgr::SetEquipmentGrade(int nowLevel, int position) {
  if (position < 0) {
    Engine::Log::Warning("save: equipment position " + std::to_string(position) + " ignored");
    return;
  }
  _store.SetInt(Indexed(EquipmentGradeName, static_cast<size_t>(position)), nowLevel);
}

std::vector<int> KeepFileMgr::GetEquipmentGrade(int length) { return ReadElements(EquipmentGradeName, length); }

void KeepFileMgr::SetEnemyAttack(int attack) { Write(EnemyAttackName, attack); }
int KeepFileMgr::GetEnemyAttack() { return Read(EnemyAttackName); }

void KeepFileMgr::StartNewRun(int world) {
  SetSlotValueGrade({});
  SetWorld(world);
  IsReadFile = false;
}

}  // namespace Script
