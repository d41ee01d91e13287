/*
 * Builds one hidden overlay that serves both the shop and the rewards: a heading, a one-column
 * grid and a leave button. The component on the overlay is handed the heading, the grid's object
 * and both card templates right here, so no link step is needed; no card is made yet.
 */
#include "Assets/Scenes/Fight/ShopPanel.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"

namespace Scenes::Fight {

namespace {

// The panel, centred on the screen: the heading, a column of three cards, the close button.
constexpr Engine::Vec2 kPanelSize{480, 700};
// Measured from the panel's centre, y growing downwards: the 56 high heading spans -344 to -288,
// just inside the top edge at -350.
constexpr float kTitleY = -316;
constexpr float kFirstCardY = -200;
constexpr float kCardSpacing = 12;
constexpr float kCloseY = 286;

}  // namespace

ShopPanel BuildShopPanel(FightBuild& b) {
  Engine::SceneObject* object = AddOverlay(b.canvas, "ShowPropBar", kPanelSize);
  Engine::TextLabel* title = AddLabel(object, "Caption", "商店", {0, kTitleY, 0}, {420, 56}, 40, kGold);

  // The fight's keys look up "ShowPropBar/Context" by name; renamed, the entries would silently
  // lose their keys.
  Engine::SceneObject* context = object->CreateChild("Context");
  context->localPosition = {0, kFirstCardY, 0};
  auto* column = context->AddComponent<Engine::GridLayout>();
  column->cellSize = kShopCardSize;
  column->spacing = {0, kCardSpacing};
  column->columns = 1;

  auto* shop = object->AddComponent<Script::Prop::ShowPropBar>();
  shop->context = context;
  shop->title = title;
  shop->rewardTemplate = b.assets.FindTemplate(kRewardTemplatePath);
  shop->shopItemTemplate = b.assets.FindTemplate(kShopItemTemplatePath);
  // Matches the three keys bound per entry list (1 to 3).
  shop->rewardSum = 3;
  shop->closeButton =
      AddButton(object, "CloseButton", "Art/UI/button_blue.svg", "离开", {0, kCloseY, 0}, {200, 64}, 30);
  shop->closeButton->AddListener(shop, [shop] { shop->FinishShop(); });
  // Hidden separately from the panel, so showing the panel alone does not bring it up.
  shop->closeButton->Object().SetActive(false);
  object->SetActive(false);

  return {shop};
}

}  // namespace Scenes::Fight
