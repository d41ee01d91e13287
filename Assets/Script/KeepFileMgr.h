// KeepFileMgr: the save format. Every integer the game keeps between starts lives under one of
// these keys in the persistent key-value store. Each game has its own (KeepFile, reached as
// KeepFileMgr::Of(game)), over that game's store, and with it the in-memory hand-over from the
// world select to the fight. KeepFileMgr itself has no instances: its class-wide forms
// (KeepFileMgr::GetWorldID(), KeepFileMgr::IsReadFile, ...) speak for the newest game, for tools
// and tests outside any game; the game's own code always goes through its own game.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class Game;
class KeyValueStore;
}  // namespace Engine

namespace Script {

class KeepFile {
 public:
  explicit KeepFile(Engine::KeyValueStore& store) : _store(store) {}
  explicit KeepFile(Engine::Game& game);
  KeepFile(const KeepFile&) = delete;
  KeepFile& operator=(const KeepFile&) = delete;
  // The save of that game.
  static KeepFile& Of(Engine::Game& game);

  static constexpr int MaxWorld = 8;

  // Key texts are the save format: never change one, an old save would lose that value.
  static constexpr const char* SolveMaxWorldName = "SolveMaxWorldName";
  static constexpr const char* NowSelectWorldName = "NowSelectWorld";
  static constexpr const char* NowLevel = "NowLevel";
  static constexpr const char* SlotValueListLength = "SlotValueListLength";
  static constexpr const char* SlotValueGrade = "SlotValueGrade";  // + board slot index
  static constexpr const char* MoneyName = " Money";               // the leading blank is part of the key
  static constexpr const char* FightWorldMoneyName = "FightWorldMoney";
  static constexpr const char* WorldMoneyName = "WorldMoney";
  static constexpr const char* AttributeName = "Attribute";
  static constexpr const char* PropName = "Prop";  // + prop slot index
  static constexpr const char* PropListLength = "PropListLength";
  static constexpr const char* EquipmentGradeName = "EquipmentGrade";  // + position in the id-sorted list
  static constexpr const char* EnemyAttackName = "EnemyAttack";

  // The run's seed (two halves of its 64 bits), kept beside the run record: a run resumed goes on
  // from the seed it started with.
  static constexpr const char* RunSeedLowName = "Run.SeedLow";
  static constexpr const char* RunSeedHighName = "Run.SeedHigh";
  // The day of the daily run in progress, as days since 1970-01-01 (UTC) + 1; 0: not a daily run.
  static constexpr const char* RunDailyName = "Run.Daily";
  // The day of the last daily run begun, + 1: one scored attempt a day.
  static constexpr const char* DailyLastName = "Daily.Last";
  // + the day: the most levels beaten in that day's daily run.
  static constexpr const char* DailyBestName = "Daily.Best";

  // true: the next fight scene restores the run from the store; not stored.
  bool IsReadFile = false;
  // The seed the next run that starts afresh is played from (a typed seed, the daily run, a
  // tool); none: the run draws its own. Not stored; the run's start uses it up.
  std::optional<uint64_t> givenSeed;
  // The day whose daily run the next run that starts afresh is; none: not a daily run.
  std::optional<int64_t> givenDailyDay;
  // Today (UTC) as days since 1970-01-01; the clock's unless a test or tool sets another.
  std::function<int64_t()> today;
  int64_t Today();

  int GetRunDaily() { return Read(RunDailyName); }
  void SetRunDaily(int value) { Write(RunDailyName, value); }
  int GetDailyLast() { return Read(DailyLastName); }
  void SetDailyLast(int value) { Write(DailyLastName, value); }
  // None when that day's daily run has no result yet.
  std::optional<int> GetDailyBest(int64_t day);
  void SetDailyBest(int64_t day, int levels);

  void SetRunSeed(uint64_t seed);
  // None when no run has kept a seed yet (a save from before seeds).
  std::optional<uint64_t> GetRunSeed();

  void SetNowMaxWorld(int id);
  int GetNowMaxWorld();
  void SetWorld(int id);
  int GetWorldID();
  void SetLevel(int id);
  int GetLevel();

  void SetSlotValueGrade(const std::vector<int>& grade);
  std::vector<int> GetSlotValueGrade();

  void SetFightWorldMoney(int worldMoney);
  int GetFightWorldMoney();
  // Banks the run's world money: nothing for 0 or less, else the bank grows and the run's amount is 0.
  void AddWorldMoney(int addWorldMoney);
  // Spends banked money: the argument is the negative price; nothing for 0 or more. No lower bound.
  void ReduceWorldMoney(int reduceWorldMoney);
  void SetWorldMoney(int worldMoney);
  int GetWorldMoney();

  void SetMoney(int money);
  int GetMoney();
  void SetAttribute(int attribute);
  int GetAttribute();

  void SetPropList(const std::vector<int>& props);
  std::vector<int> GetPropList();

  void SetEquipmentGrade(int nowLevel, int position);  // level first, position second
  std::vector<int> GetEquipmentGrade(int length);

  void SetEnemyAttack(int attack);
  int GetEnemyAttack();

  // Stores the world of a run that starts afresh. The run record of the former run is emptied
  // first (no slot levels), so a game closed before the new run's first save is not resumed
  // against the record of another run; the fight then starts the world at its first level.
  void StartNewRun(int world);

 private:
  int Read(const char* key) const;
  void Write(const char* key, int value);
  void WriteList(const char* lengthKey, const char* elementKey, const std::vector<int>& values);
  std::vector<int> ReadElements(const char* elementKey, int length) const;
  std::vector<int> ReadList(const char* lengthKey, const char* elementKey) const;

  Engine::KeyValueStore& _store;
};

// The save keys class-wide, as the game has always named them: every form speaks for the newest
// game (Engine::Game::Newest). KeepFileMgr::Of(game) is the save of one game.
class KeepFileMgr : public KeepFile {
 public:
  KeepFileMgr() = delete;

  // The newest game's hand-over flag: KeepFileMgr::IsReadFile = true before a fight starts makes
  // that fight restore the run, as KeepFileMgr::Of(game).IsReadFile does.
  struct ReadFileFlag {
    ReadFileFlag& operator=(bool value) {
      Newest().IsReadFile = value;
      return *this;
    }
    operator bool() const { return Newest().IsReadFile; }
  };
  static inline ReadFileFlag IsReadFile{};

  static void SetNowMaxWorld(int id) { Newest().SetNowMaxWorld(id); }
  static int GetNowMaxWorld() { return Newest().GetNowMaxWorld(); }
  static void SetWorld(int id) { Newest().SetWorld(id); }
  static int GetWorldID() { return Newest().GetWorldID(); }
  static void SetLevel(int id) { Newest().SetLevel(id); }
  static int GetLevel() { return Newest().GetLevel(); }
  static void SetSlotValueGrade(const std::vector<int>& grade) { Newest().SetSlotValueGrade(grade); }
  static std::vector<int> GetSlotValueGrade() { return Newest().GetSlotValueGrade(); }
  static void SetFightWorldMoney(int worldMoney) { Newest().SetFightWorldMoney(worldMoney); }
  static int GetFightWorldMoney() { return Newest().GetFightWorldMoney(); }
  static void AddWorldMoney(int addWorldMoney) { Newest().AddWorldMoney(addWorldMoney); }
  static void ReduceWorldMoney(int reduceWorldMoney) { Newest().ReduceWorldMoney(reduceWorldMoney); }
  static void SetWorldMoney(int worldMoney) { Newest().SetWorldMoney(worldMoney); }
  static int GetWorldMoney() { return Newest().GetWorldMoney(); }
  static void SetMoney(int money) { Newest().SetMoney(money); }
  static int GetMoney() { return Newest().GetMoney(); }
  static void SetAttribute(int attribute) { Newest().SetAttribute(attribute); }
  static int GetAttribute() { return Newest().GetAttribute(); }
  static void SetPropList(const std::vector<int>& props) { Newest().SetPropList(props); }
  static std::vector<int> GetPropList() { return Newest().GetPropList(); }
  static void SetEquipmentGrade(int nowLevel, int position) { Newest().SetEquipmentGrade(nowLevel, position); }
  static std::vector<int> GetEquipmentGrade(int length) { return Newest().GetEquipmentGrade(length); }
  static void SetEnemyAttack(int attack) { Newest().SetEnemyAttack(attack); }
  static int GetEnemyAttack() { return Newest().GetEnemyAttack(); }
  static void StartNewRun(int world) { Newest().StartNewRun(world); }

 private:
  static KeepFile& Newest();
};

}  // namespace Script
