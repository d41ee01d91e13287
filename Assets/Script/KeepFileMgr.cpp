/*
 * Turns typed reads and writes of the save into integers under text keys in one key-value store.
 * Single values pass through Read and Write, while lists are spread over a length key and one
 * numbered key for each element. Money sums are widened and saturated, and the 64-bit run seed is
 * split over two integers. The class-wide forms reach the same code through Newest, which picks
 * the newest game's save or a stand-by one.
 */
#include "Assets/Script/KeepFileMgr.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"

namespace Script {

namespace {

// Longer than any list the game writes (16 board slots, a handful of prop slots): a stored
// length beyond it can only come from a damaged save, and reading it would stall the start.
constexpr int MaxStoredListLength = 1024;

// Joins name and index without a separator: "Prop" and 2 give "Prop2".
std::string Indexed(const char* name, size_t index) { return name + std::to_string(index); }

}  // namespace

KeepFile::KeepFile(Engine::Game& game) : KeepFile(game.Store()) {}

KeepFile& KeepFile::Of(Engine::Game& game) { return game.State<KeepFile>(); }

int KeepFile::Read(const char* key) const { return _store.GetInt(key); }
void KeepFile::Write(const char* key, int value) { _store.SetInt(key, value); }

// A shorter list does not erase the tail of a longer one. After three props and then one, "Prop1"
// and "Prop2" stay in the store, but the length of 1 keeps ReadList from reaching them.
void KeepFile::WriteList(const char* lengthKey, const char* elementKey, const std::vector<int>& values) {
  Write(lengthKey, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) _store.SetInt(Indexed(elementKey, i), values[i]);
}

// Trusts the length it is given and has no upper limit of its own; ReadList checks a stored length
// before it calls here.
std::vector<int> KeepFile::ReadElements(const char* elementKey, int length) const {
  std::vector<int> out;
  if (length <= 0) return out;
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) out.push_back(_store.GetInt(Indexed(elementKey, static_cast<size_t>(i))));
  return out;
}

std::vector<int> KeepFile::ReadList(const char* lengthKey, const char* elementKey) const {
  int length = Read(lengthKey);
  // Both ends are tested before any element is read. The caller gets the same empty list as for a
  // stored length of 0; only the log tells them apart.
  if (length < 0 || length > MaxStoredListLength) {
    Engine::Log::Warning(std::string("save: \"") + lengthKey + "\" holds " + std::to_string(length) +
                         ", not a list length; reading it as an empty list");
    return {};
  }
  return ReadElements(elementKey, length);
}

void KeepFile::SetNowMaxWorld(int id) { Write(SolveMaxWorldName, id); }
int KeepFile::GetNowMaxWorld() { return Read(SolveMaxWorldName); }
void KeepFile::SetWorld(int id) { Write(NowSelectWorldName, id); }
int KeepFile::GetWorldID() { return Read(NowSelectWorldName); }
void KeepFile::SetLevel(int id) { Write(NowLevel, id); }
int KeepFile::GetLevel() { return Read(NowLevel); }

void KeepFile::SetSlotValueGrade(const std::vector<int>& grade) {
  WriteList(SlotValueListLength, SlotValueGrade, grade);
}
std::vector<int> KeepFile::GetSlotValueGrade() { return ReadList(SlotValueListLength, SlotValueGrade); }

void KeepFile::SetFightWorldMoney(int worldMoney) { Write(FightWorldMoneyName, worldMoney); }
int KeepFile::GetFightWorldMoney() { return Read(FightWorldMoneyName); }

void KeepFile::AddWorldMoney(int addWorldMoney) {
  if (addWorldMoney <= 0) return;
  int banked = GetWorldMoney();
  // The run's amount is cleared whatever it was; the sum banked is the argument, not the stored
  // run money.
  SetFightWorldMoney(0);
  // Money sums saturate: a damaged or absurd bank must not wrap round to a negative amount.
  SetWorldMoney(Tool::Saturate(static_cast<int64_t>(banked) + addWorldMoney));
}

// The price is added with its sign: -30 against a bank of 100 leaves 70. The sum is taken in 64
// bits so that Saturate sees the true value.
void KeepFile::ReduceWorldMoney(int reduceWorldMoney) {
  if (reduceWorldMoney >= 0) return;
  SetWorldMoney(Tool::Saturate(static_cast<int64_t>(reduceWorldMoney) + GetWorldMoney()));
}

void KeepFile::SetWorldMoney(int worldMoney) { Write(WorldMoneyName, worldMoney); }
int KeepFile::GetWorldMoney() { return Read(WorldMoneyName); }
void KeepFile::SetMoney(int money) { Write(MoneyName, money); }
int KeepFile::GetMoney() { return Read(MoneyName); }
void KeepFile::SetAttribute(int attribute) { Write(AttributeName, attribute); }
int KeepFile::GetAttribute() { return Read(AttributeName); }

void KeepFile::SetPropList(const std::vector<int>& props) { WriteList(PropListLength, PropName, props); }
std::vector<int> KeepFile::GetPropList() { return ReadList(PropListLength, PropName); }

void KeepFile::SetEquipmentGrade(int nowLevel, int position) {
  // A negative position would turn into a huge index in the cast below and land under a
  // meaningless key.
  if (position < 0) {
    Engine::Log::Warning("save: equipment position " + std::to_string(position) + " ignored");
    return;
  }
  _store.SetInt(Indexed(EquipmentGradeName, static_cast<size_t>(position)), nowLevel);
}

// No length is stored for equipment, so the caller says how many positions to read.
std::vector<int> KeepFile::GetEquipmentGrade(int length) { return ReadElements(EquipmentGradeName, length); }

void KeepFile::SetEnemyAttack(int attack) { Write(EnemyAttackName, attack); }
int KeepFile::GetEnemyAttack() { return Read(EnemyAttackName); }

int64_t KeepFile::Today() {
  if (today) return today();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Whole hours divided by 24 drop the part of the day: 49 hours give day 2.
  return std::chrono::duration_cast<std::chrono::hours>(now).count() / 24;
}

std::optional<int> KeepFile::GetDailyBest(int64_t day) {
  const std::string key = DailyBestName + std::to_string(day);
  // The key itself is tested, because a stored best of 0 is a result and must differ from no
  // result.
  if (!_store.HasKey(key)) return std::nullopt;
  return _store.GetInt(key);
}

void KeepFile::SetDailyBest(int64_t day, int levels) { _store.SetInt(DailyBestName + std::to_string(day), levels); }

void KeepFile::SetRunSeed(uint64_t seed) {
  // Each half keeps its bit pattern as a signed integer: a low half of 0xFFFFFFFF is stored as -1.
  Write(RunSeedLowName, static_cast<int32_t>(static_cast<uint32_t>(seed)));
  Write(RunSeedHighName, static_cast<int32_t>(static_cast<uint32_t>(seed >> 32)));
}

std::optional<uint64_t> KeepFile::GetRunSeed() {
  if (!_store.HasKey(RunSeedLowName) || !_store.HasKey(RunSeedHighName)) return std::nullopt;
  // Going through uint32_t first matters: a stored -1 widened directly to 64 bits would set the
  // high half as well.
  const auto low = static_cast<uint32_t>(Read(RunSeedLowName));
  const auto high = static_cast<uint32_t>(Read(RunSeedHighName));
  return (static_cast<uint64_t>(high) << 32) | low;
}

void KeepFile::StartNewRun(int world) {
  // Only the length key is written here, as 0. Level, money and props keep their stored values.
  SetSlotValueGrade({});
  SetWorld(world);
  IsReadFile = false;
}

KeepFile& KeepFileMgr::Newest() {
  Engine::Game* game = Engine::Game::Newest();
  if (!game) {
    // Asked with no game alive: a caller's mistake, answered from a store that keeps nothing.
    Engine::Log::Error("KeepFileMgr asked with no game alive; nothing is read or kept");
    // Declared before the save that refers to it, so it is also destroyed after it. Both are
    // static, which keeps the returned reference valid after the call.
    static Engine::MemoryKeyValueStore nowhere;
    static KeepFile none(nowhere);
    return none;
  }
  return Of(*game);
}

}  // namespace Script
