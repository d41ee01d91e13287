#include "Assets/Script/Fight/LevelMgr.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Engine/Log.h"

namespace Script {

void LevelMgr::Init(std::shared_ptr<const Data::WorldData> worldData, int nowLevel) {
  _worldData = std::move(worldData);
  _nowLevel = nowLevel;
}

void LevelMgr::Reward() {
  int enemyCount = _worldData ? static_cast<int>(_worldData->enemyDatas.size()) : 0;
  if (_nowLevel < enemyCount - 1) {
    StartSequence(NextLevelWhenActionEnds());
    return;
  }
  if (optionsUIMgr) optionsUIMgr->OpenWin(false);
}

void LevelMgr::NextLevel() {
  if (!_worldData || _nowLevel + 1 >= static_cast<int>(_worldData->enemyDatas.size())) {
    Engine::Log::Warning("LevelMgr: no next level in this world");
    return;
  }
  _nowLevel = _nowLevel + 1;
  if (enemyBar) enemyBar->CreateEnemy(_worldData->enemyDatas[static_cast<size_t>(_nowLevel)], _nowLevel);
}

Engine::Sequence LevelMgr::NextLevelWhenActionEnds() {
  // The kill happens inside the fighter's hit (or a board event); the action still ends with the
  // enemy's round, which finds no enemy and only counts the buffs down.
  co_await Engine::NextFrame{};
  co_await Engine::WaitUntil{[this] { return !player || !player->animating; }};
  NextLevel();
  if (enemyBar) enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
}

}  // namespace Script
