// SavedRun: a run record in the save store, written key by key as the fight's save writes it,
// for tests that start a fight scene resuming it.
#pragma once
#include <vector>

#include "Assets/Script/KeepFileMgr.h"

struct SavedRun {
  int world = 1;
  int level = 0;
  int money = 10;
  int attribute = 5;
  std::vector<int> grades = std::vector<int>(16, 0);
  std::vector<int> props = std::vector<int>(6, 0);
  int enemyAttack = 0;
  int fightWorldMoney = 0;

  // Writes the record and asks the next fight scene to resume it, as the world select does when
  // it finds a run in progress.
  void Write() const {
    using Script::KeepFileMgr;
    KeepFileMgr::SetWorld(world);
    KeepFileMgr::SetLevel(level);
    KeepFileMgr::SetAttribute(attribute);
    KeepFileMgr::SetMoney(money);
    KeepFileMgr::SetSlotValueGrade(grades);
    KeepFileMgr::SetPropList(props);
    KeepFileMgr::SetEnemyAttack(enemyAttack);
    KeepFileMgr::SetFightWorldMoney(fightWorldMoney);
    KeepFileMgr::IsReadFile = true;
  }
};
