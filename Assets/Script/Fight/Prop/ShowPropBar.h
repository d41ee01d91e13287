// ShowPropBar: the panel of level rewards and shop offers. The shop opens as a bare "商店" panel
// whose close button ends the visit. The level reward lays out `rewardSum` entries, each a prop
// record drawn from all prop records; a press on one gives that prop to the prop bar and the
// fight goes on to the next level (with no prop records at all, a single entry goes on without a
// prop).
#pragma once
#include <memory>
#include <vector>

#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {
class Player;
class EnemyBar;
class LevelMgr;
}  // namespace Script

namespace Script::Prop {

class ActionPropBar;

class ShowPropBar : public Engine::Component {
 public:
  static constexpr int GradeSum = 3;

  Engine::Ref<Player> player;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<ActionPropBar> actionPropBar;
  Engine::Ref<LevelMgr> levelMgr;
  Engine::Ref<Engine::SceneObject> context;  // parent of the entries
  Engine::Ref<Engine::Button> closeButton;   // shown only while the shop is open
  int rewardSum = 3;

  // Fills the shop; the caller has shown the panel.
  void PutShopItem();
  // Ends the shop visit however it was left: hides the panel and hands the turn to the enemy.
  void FinishShop();

  // Draws and lays out the level's reward entries; the caller has shown the panel.
  void StartReward();
  // The reward chosen: the prop goes to the prop bar, then the reward ends.
  void AddProp(const std::shared_ptr<const Data::PropData>& propData);
  // Clears the entries, starts the next level, hides the panel and gives the fighter the turn.
  // Nothing when no reward is on show (a second call would skip a level).
  void FinishReward();

 private:
  std::vector<Engine::Ref<Engine::SceneObject>> _rewardList;
  bool _rewarding = false;
};

}  // namespace Script::Prop
