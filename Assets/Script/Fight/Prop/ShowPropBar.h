// ShowPropBar: the panel of level rewards and shop offers. For now the shop opens as a bare
// "商店" panel whose close button ends the visit; the offers, prices and rewards are filled in by
// the rewards and shop work.
#pragma once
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
};

}  // namespace Script::Prop
