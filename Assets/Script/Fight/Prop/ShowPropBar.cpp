#include "Assets/Script/Fight/Prop/ShowPropBar.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"

namespace Script::Prop {

void ShowPropBar::PutShopItem() {
  if (closeButton) closeButton->Object().SetActive(true);
}

void ShowPropBar::FinishShop() {
  if (closeButton) closeButton->Object().SetActive(false);
  Object().SetActive(false);
  // The shop visit is the fighter's action, bought or not: the enemy's round follows.
  if (enemyBar) enemyBar->EnemyStartRound();
}

}  // namespace Script::Prop
