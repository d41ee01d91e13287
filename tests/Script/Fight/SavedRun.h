// SavedRun: a run record in the save store, written key by key as the fight's save writes it,
// for tests that start a fight scene resuming it.
#pragma once
#include <vector>

#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Game.h"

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
  void Write(Engine::Game& game) const {
    using Script::KeepFileMgr;
    KeepFileMgr::Of(game).SetWorld(world);
    KeepFileMgr::Of(game).SetLevel(level);
    KeepFileMgr::Of(game).SetAttribute(attribute);
    KeepFileMgr::Of(game).SetMoney(money);
    KeepFileMgr::Of(game).SetSlotValueGrade(grades);
    KeepFileMgr::Of(game).SetPropList(props);
    KeepFileMgr::Of(game).SetEnemyAttack(enemyAttack);
    KeepFileMgr::Of(game).SetFightWorldMoney(fightWorldMoney);
    KeepFileMgr::Of(game).IsReadFile = true;
  }
};
