// FightInit: sets up a fight when the fight scene starts: the current world's record, the board's
// slot values in the world's layout, the fighter's starting status, the saved run when one is
// resumed, the enemy of the current level, the fight's world money, and the first save.
//
// A run is resumed only from a complete record: 16 slot levels and a level inside the world.
// Anything less (a world entered but closed before its first save, say) starts the world afresh.
// A fight that cannot start at all (no record for the world, a board that cannot be filled, an
// enemy that cannot be made) is logged, the stored world is cleared and the game goes back to the
// world select, so the next start does not land in the same dead fight.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/LocalData/WorldData.h"
#include "Engine/Component.h"
#include "Engine/Template.h"

namespace Script {
class Player;
class EnemyBar;
class LevelMgr;
}  // namespace Script
namespace Script::MoveTable {
class Rucksack;
}
namespace Script::Prop {
class ActionPropBar;
class ShowPropBar;
}  // namespace Script::Prop

namespace Script {

class FightInit : public Engine::Component {
 public:
  static constexpr int RingSlotCount = 16;

  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  const Engine::Template* slotValueTemplate = nullptr;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Prop::ShowPropBar> showPropBar;
  Engine::Ref<Player> player;
  Engine::Ref<LevelMgr> levelMgr;

  // Builds the board, gives the fighter money 10 and attribute 5 and hides the reward and shop
  // panel. False when the board could not be filled.
  bool Init();
  void InitPlayer();
  // Opens the reward and shop panel with shop offers; for trying the shop out.
  void Test();

  void OnStart() override;

 private:
  bool InitRucksack();
  // The run's seed: a fresh run takes the one it was given, or the dice's own when they have not
  // rolled yet, or draws one; the dice are seeded with it and the save keeps it.
  void StartSeed();
  // A resumed run keeps its seed; the dice start the level from it.
  void ResumeSeed(int level);
  void InitLevelMgr(int nowLevel);
  bool InitEnemyBar(int nowLevel);
  std::shared_ptr<const Data::PropData> GetPropData(int id);

  // The saved run record is one this world can be resumed from.
  bool IsCompleteRecord(const std::vector<int>& grades, int level) const;
  // Puts the saved run back; answers the saved enemy attack.
  int ReadFile(const std::vector<int>& grades);
  void RestoreSlotLevels(const std::vector<int>& grades);
  void RestoreProps();
  // The fight cannot begin: the run is given up and the game returns to the world select.
  void CannotStart(const std::string& why);

  std::optional<DAO::Dao> _dao;
  std::vector<std::shared_ptr<const Data::PropData>> _list;
  std::shared_ptr<const Data::WorldData> _worldData;
};

}  // namespace Script
