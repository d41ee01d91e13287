#include "Assets/Scenes/Fight/ShopPanel.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"

namespace Scenes::Fight {

ShopPanel BuildShopPanel(FightBuild& b) {
  Engine::SceneObject* object = AddOverlay(b.canvas, "ShowPropBar", {420, 300});
  AddLabel(object, "Caption", "商店", {0, -92, 0}, {360, 60}, 46, kGold);
  Engine::SceneObject* context = object->CreateChild("Context");
  auto* shop = object->AddComponent<Script::Prop::ShowPropBar>();
  shop->context = context;
  shop->closeButton = AddButton(object, "CloseButton", "Art/UI/button_blue.svg", "离开", {0, 92, 0}, {200, 70}, 32);
  shop->closeButton->AddListener(shop, [shop] { shop->FinishShop(); });
  shop->closeButton->Object().SetActive(false);
  object->SetActive(false);

  b.Link([shop](const FightParts& p) {
    shop->player = p.managers.player;
    shop->enemyBar = p.managers.enemyBar;
    shop->actionPropBar = p.props.actionPropBar;
    shop->levelMgr = p.managers.levelMgr;
    p.managers.levelMgr->showPropBar = shop;
    p.managers.fightInit->showPropBar = shop;
  });
  return {shop};
}

}  // namespace Scenes::Fight
