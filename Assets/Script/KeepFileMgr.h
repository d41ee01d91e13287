// KeepFileMgr: the save format. Every integer the game keeps between starts lives under one of
// these keys in the persistent key-value store; class-wide only, there are no instances.
#pragma once
#include <vector>

namespace Script {

class KeepFileMgr {
 public:
  KeepFileMgr() = delete;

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

  // true: the next fight scene restores the run from the store; not stored.
  static inline bool IsReadFile = false;

  static void SetNowMaxWorld(int id);
  static int GetNowMaxWorld();
  static void SetWorld(int id);
  static int GetWorldID();
  static void SetLevel(int id);
  static int GetLevel();

  static void SetSlotValueGrade(const std::vector<int>& grade);
  static std::vector<int> GetSlotValueGrade();

  static void SetFightWorldMoney(int worldMoney);
  static int GetFightWorldMoney();
  // Banks the run's world money: nothing for 0 or less, else the bank grows and the run's amount is 0.
  static void AddWorldMoney(int addWorldMoney);
  // Spends banked money: the argument is the negative price; nothing for 0 or more. No lower bound.
  static void ReduceWorldMoney(int reduceWorldMoney);
  static void SetWorldMoney(int worldMoney);
  static int GetWorldMoney();

  static void SetMoney(int money);
  static int GetMoney();
  static void SetAttribute(int attribute);
  static int GetAttribute();

  static void SetPropList(const std::vector<int>& props);
  static std::vector<int> GetPropList();

  static void SetEquipmentGrade(int nowLevel, int position);  // level first, position second
  static std::vector<int> GetEquipmentGrade(int length);

  static void SetEnemyAttack(int attack);
  static int GetEnemyAttack();

  // Stores the world of a run that starts afresh. The run record of the former run is emptied
  // first (no slot levels), so a game closed before the new run's first save is not resumed
  // against the record of another run; the fight then starts the world at its first level.
  static void StartNewRun(int world);
};

}  // namespace Script
