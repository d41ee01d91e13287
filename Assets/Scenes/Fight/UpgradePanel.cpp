#include "Assets/Scenes/Fight/UpgradePanel.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

namespace {

const Engine::Color kCaption{1, 1, 1, 1};
const Engine::Color kCaptionOff = Engine::Color::FromBytes(176, 184, 204);

// The upgrade button greys out while the money does not cover the price shown. It stays
// pressable: a press then does what the panel does without the money (nothing), and the player
// learns why from the look alone. Follows the money as it moves, not only when the panel redraws.
class UpgradeAffordance : public Engine::Component {
 public:
  Engine::Ref<Script::MoveTable::UpgradeUI> ui;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::TextLabel> caption;
  Engine::Ref<Engine::SceneObject> noMoney;  // a struck-through coin: not by colour alone
  Engine::Picture available;
  Engine::Picture unavailable;

  void OnShown() override { known_ = false; }
  void OnUpdate(float) override {
    if (!ui || !ui->player || !image) return;
    bool payable = ui->player->Money() >= ui->Money();
    if (known_ && payable == payable_) return;
    known_ = true;
    payable_ = payable;
    image->picture = payable ? available : unavailable;
    if (caption) caption->color = payable ? kCaption : kCaptionOff;
    if (noMoney) noMoney->SetActive(!payable);
  }

 private:
  bool known_ = false;
  bool payable_ = true;
};

}  // namespace

UpgradePanel BuildUpgradePanel(FightBuild& b) {
  Engine::Image* panel = AddImage(b.canvas, "UpgradeUI", "Art/UI/panel.svg", {270, kPanelStripY, 0}, {510, 112});
  panel->blocksPointer = true;
  Engine::SceneObject* object = &panel->Object();
  auto* ui = object->AddComponent<Script::MoveTable::UpgradeUI>();
  ui->nowImage = AddImage(object, "NowImage", "Art/Board/cell.svg", {-200, -12, 0}, {58, 58});
  ui->nowParameterText = AddNumber(object, "NowParameter", {-200, 33, 0}, {100, 28}, 24, kSoft);
  AddLabel(object, "Arrow", "→", {-138, -12, 0}, {40, 40}, 34, kGold);
  ui->nextImage = AddImage(object, "NextImage", "Art/Board/cell.svg", {-76, -12, 0}, {58, 58});
  ui->nextParameterText = AddNumber(object, "NextParameter", {-76, 33, 0}, {100, 28}, 24, kGold);
  AddImage(object, "Coin", "Art/UI/coin.svg", {2, 0, 0}, {32, 32});
  ui->moneyText = AddNumber(object, "MoneyText", {52, 0, 0}, {70, 40}, 28, {}, Engine::TextAlign::Left);
  Engine::Button* upgrade = AddButton(object, "UpgradeButton", "Art/UI/button.svg", "升级", {168, 6, 0}, {120, 56}, 28);
  upgrade->AddListener(ui, [ui] { ui->Upgrade(); });
  auto* affordance = upgrade->Object().AddComponent<UpgradeAffordance>();
  affordance->ui = ui;
  affordance->image = upgrade->GetComponent<Engine::Image>();
  affordance->caption = upgrade->Object().Find("Text")->GetComponent<Engine::TextLabel>();
  Engine::Image* noMoney = AddImage(&upgrade->Object(), "NoMoney", "Art/UI/no_money.svg", {-40, 0, 0}, {26, 26});
  noMoney->Object().SetActive(false);
  affordance->noMoney = &noMoney->Object();
  affordance->available = PictureAt(b.scene, "Art/UI/button.svg");
  affordance->unavailable = PictureAt(b.scene, "Art/UI/button_grey.svg");
  AddCloseButton(object, {232, -38, 0})->AddListener(ui, [ui] { ui->HideUI(); });
  // A long press on the panel shows its numbers in full (the labels say "1K" from a thousand).
  auto* exact = object->AddComponent<Script::Feedback::ExactValue>();
  exact->tipOffset = {0, -86, 0};
  exact->describe = [ui] {
    Script::MoveTable::CanUpgradeSlotValue* value = ui->SlotValue();
    if (!value || value->IsMax()) return std::string();
    using Script::Feedback::ExactValue;
    return "现在 " + ExactValue::Full(value->GetNowParameter()) + "，升级后 " +
           ExactValue::Full(value->GetNextParameter()) + "，价格 " + ExactValue::Full(ui->Money());
  };
  object->SetActive(false);

  b.Link([ui](const FightParts& p) {
    ui->player = p.managers.player;
    p.board.rucksack->upgradeUI = ui;
  });
  return {ui};
}

}  // namespace Scenes::Fight
