#include "Assets/Scenes/Fight/TopBar.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

namespace {

// Shows the fighter's attribute at the top as well: the label above the fighter hides while the
// fighter attacks, and the player should always see how much life is left.
class AttributeMirror : public Engine::Component {
 public:
  Engine::Ref<Script::TextUI> text;
  void OnUpdate(float) override {
    if (!Script::Player::instance || !text) return;
    int attribute = Script::Player::instance->Attribute();
    if (shown_ && attribute == last_) return;  // the label is rewritten only when the number moves
    text->ShowText(attribute);
    last_ = attribute;
    shown_ = true;
  }

 private:
  int last_ = 0;
  bool shown_ = false;
};

}  // namespace

TopBar BuildTopBar(FightBuild& b) {
  TopBar top;
  Engine::SceneObject* moneyBox =
      &AddImage(b.canvas, "Money", "Art/UI/hint_panel.svg", {100, kTopBarY, 0}, {170, 50})->Object();
  AddImage(moneyBox, "Coin", "Art/UI/coin.svg", {-58, 0, 0}, {36, 36});
  top.moneyText = AddNumber(moneyBox, "MoneyText", {18, 0, 0}, {110, 44}, 30, kGold);

  Engine::SceneObject* attributeBox =
      &AddImage(b.canvas, "Attribute", "Art/UI/hint_panel.svg", {440, kTopBarY, 0}, {170, 50})->Object();
  AddImage(attributeBox, "Icon", "Art/UI/attribute.svg", {-58, 0, 0}, {36, 36});
  auto* mirror = attributeBox->AddComponent<AttributeMirror>();
  top.attributeText = AddNumber(attributeBox, "AttributeText", {18, 0, 0}, {110, 44}, 30, kGold);
  mirror->text = top.attributeText;

  b.Link([top](const FightParts& p) { p.managers.player->moneyText = top.moneyText; });
  return top;
}

}  // namespace Scenes::Fight
