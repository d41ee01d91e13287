/*
 * Carries a fight from one enemy's death to the next enemy or to the end of the world. Init has to
 * hand over the world record and starting level first, since the money and the choice of enemy
 * both depend on them. A death stores the money, then either queues the reward panel or closes the
 * run. NextLevel raises the level, brings on its enemy and saves.
 */
#include "Assets/Script/Fight/LevelMgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Run/DailyRun.h"
#include "Engine/Log.h"

namespace Script {

void LevelMgr::OnCreate() {
  const FightContext fight = FightContext::Of(GetScene());
  Adopt(player, fight.player);
  Adopt(enemyBar, fight.enemyBar);
  Adopt(showPropBar, fight.showPropBar);
  Adopt(rucksack, fight.rucksack);
  Adopt(actionPropBar, fight.actionPropBar);
  Adopt(optionsUIMgr, fight.optionsUIMgr);
  // The enemy's removal after its death hands out the level's reward.
  if (enemyBar) enemyBar->onEnemyRemoved.Add(this, [this] { Reward(); });
}

void LevelMgr::Init(std::shared_ptr<const Data::WorldData> worldData, int nowLevel) {
  _worldData = std::move(worldData);
  _nowLevel = nowLevel;
}

int LevelMgr::EnemyCount() const { return _worldData ? static_cast<int>(_worldData->enemyDatas.size()) : 0; }

int LevelMgr::FightWorldMoney(int beaten) const {
  int n = EnemyCount();
  if (n <= 0) return 0;
  // In 32-bit floats throughout: 9 of 10 must reach the 0.9 tier, and 0.7 of 333 gives 233.
  float progress = static_cast<float>(beaten) / static_cast<float>(n);
  // Tiers are tried from the highest down, so the first one reached is the best one earned. With
  // 10 enemies and world money 333, 9 beaten reaches 0.9 and pays 0.7 of it, 233; 2 beaten stays
  // under 0.3 and pays 0.
  for (int i = static_cast<int>(_enemyProcess.size()) - 1; i >= 0; --i)
    if (progress >= _enemyProcess[static_cast<size_t>(i)])
      return Tool::Scaled(_moneyProcess[static_cast<size_t>(i)], _worldData->money);
  return 0;
}

std::string LevelMgr::ExplainWorldMoney() const {
  const int n = EnemyCount();
  if (n <= 0) return {};
  // The enemy of the level is beaten once it is gone (the reward or the win panel is up).
  const int beaten = std::min(_nowLevel + (enemyBar && enemyBar->IsEnemyDie() ? 1 : 0), n);
  // One line a piece, each with its own English line.
  std::string out = "本局世界币 " + std::to_string(FightWorldMoney(beaten)) + "：已击败 " + std::to_string(beaten) +
                    "/" + std::to_string(n) + " 个敌人";
  // Lists just the counts at which the pay rises, since several counts can share a tier. With 10
  // enemies and world money 333 those are 3, 6, 9 and 10.
  for (int k = 1, before = FightWorldMoney(0); k <= n; ++k) {
    const int amount = FightWorldMoney(k);
    if (amount <= before) continue;
    before = amount;
    out += "\n击败 " + std::to_string(k) + " 个敌人得 " + std::to_string(amount) + (beaten >= k ? "（已达到）" : "");
  }
  return out;
}

void LevelMgr::StoreFightWorldMoney(int beaten) {
  int amount = FightWorldMoney(beaten);
  KeepFileMgr::Of(GetGame()).SetFightWorldMoney(amount);
  if (optionsUIMgr) optionsUIMgr->FlushedFightWorldMoney(amount);
}

// Levels count from 0, so the level number is also the number of enemies already beaten: entering
// level 3, three are.
void LevelMgr::InitWorldMoney() { StoreFightWorldMoney(_nowLevel); }

void LevelMgr::SetWorldMoney() { StoreFightWorldMoney(_nowLevel + 1); }

void LevelMgr::Reward() {
  // A kill in the frame the player left the fight (restart, return) no longer counts.
  if (optionsUIMgr && optionsUIMgr->Leaving()) return;
  // Must run while _nowLevel is still the beaten level, and before WorldCleared, which pays out
  // the stored amount.
  SetWorldMoney();
  if (_nowLevel < EnemyCount() - 1) {
    // The kill comes inside the fighter's hit (or a board event); the panel waits for that
    // action's enemy round, which finds no enemy, so that round never reaches the next enemy.
    if (enemyBar)
      enemyBar->AfterAction(this, [this] { OpenReward(); });
    else
      OpenReward();
    return;
  }
  WorldCleared();
}

void LevelMgr::OpenReward() {
  if (!showPropBar) {
    Engine::Log::Error("LevelMgr: no reward panel is set; the next level begins without a reward");
    NextLevel();
    if (enemyBar) enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
    return;
  }
  showPropBar->Object().SetActive(true);
  showPropBar->StartReward();
}

void LevelMgr::WorldCleared() {
  const int w = KeepFileMgr::Of(GetGame()).GetWorldID();
  const int next = std::min(w + 1, KeepFileMgr::MaxWorld);
  bool offer = false;
  // Clearing a world below the highest unlocked one unlocks nothing new, but the win panel still
  // offers the world after it. Otherwise the unlock moves up, capped at MaxWorld, and clearing
  // MaxWorld itself offers no next world.
  if (w < KeepFileMgr::Of(GetGame()).GetNowMaxWorld()) {
    if (optionsUIMgr) optionsUIMgr->next = next;
    offer = true;
  } else {
    KeepFileMgr::Of(GetGame()).SetNowMaxWorld(next);
    if (w <= KeepFileMgr::MaxWorld - 1) {
      if (optionsUIMgr) optionsUIMgr->next = next;
      offer = true;
    }
  }
  // The world id was read at the top because this clears it.
  KeepFileMgr::Of(GetGame()).SetWorld(0);
  KeepFileMgr::Of(GetGame()).SetEnemyAttack(0);
  KeepFileMgr::Of(GetGame()).AddWorldMoney(KeepFileMgr::Of(GetGame()).GetFightWorldMoney());
  KeepFileMgr::Of(GetGame()).IsReadFile = false;
  Run::NoteRunEnd(KeepFileMgr::Of(GetGame()), EnemyCount());
  if (optionsUIMgr)
    optionsUIMgr->OpenWin(offer);
  else
    Engine::Log::Error("LevelMgr: the world is cleared, but no outcome panels are set to show it");
}

void LevelMgr::NextLevel() {
  if (_nowLevel + 1 >= EnemyCount()) {
    Engine::Log::Warning("LevelMgr: no next level in this world");
    return;
  }
  _nowLevel = _nowLevel + 1;
  // The new enemy has to be on the bar before WriteFile, which saves the attack it reads from
  // there.
  if (enemyBar) enemyBar->CreateEnemy(_worldData->enemyDatas[static_cast<size_t>(_nowLevel)], _nowLevel);
  WriteFile();
}

void LevelMgr::WriteFile() {
  KeepFileMgr::Of(GetGame()).SetLevel(_nowLevel);
  KeepFileMgr::Of(GetGame()).SetAttribute(player ? player->Attribute() : 0);
  KeepFileMgr::Of(GetGame()).SetMoney(player ? player->Money() : 0);
  std::vector<int> grades;
  // Each slot gives one entry, 0 for an empty one, so the later levels keep their positions.
  // Resuming needs 16 entries, so a save made without a board is not resumed.
  if (rucksack)
    for (MoveTable::SlotValue* value : rucksack->GetAllSlotValue()) grades.push_back(value ? value->nowLevel : 0);
  KeepFileMgr::Of(GetGame()).SetSlotValueGrade(grades);
  KeepFileMgr::Of(GetGame()).SetPropList(actionPropBar ? actionPropBar->GetHavePropIds() : std::vector<int>{});
  Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
  KeepFileMgr::Of(GetGame()).SetEnemyAttack(enemy && enemy->enemyStatusBar ? enemy->enemyStatusBar->attack : 0);
}

}  // namespace Script
