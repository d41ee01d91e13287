// The reward and shop panel's templates: one reward entry and one shop offer, each a card of
// 440x160 canvas pixels laid out in a column by the panel. Both show a prop's picture inside the
// frame of its grade and its explanation; the shop offer adds the price on a light tag and the two
// ways to get it, for money or for a video.
#include "Assets/Scenes/PayableLook.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/Prop/Reward.h"
#include "Assets/Script/Fight/Prop/ShopItem.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes {

namespace {

const Engine::Color kExplain = Engine::Color::FromBytes(225, 232, 255);

constexpr float kFrameSize = 100;
constexpr float kIconSize = 76;

// The grade frames, one shown at a time, and the prop's picture over them; answers the frames.
std::vector<Engine::SceneObject*> AddFramedIcon(Engine::SceneObject& root, Engine::Vec3 at, Engine::Image*& icon) {
  std::vector<Engine::SceneObject*> frames;
  for (int grade = 1; grade <= 3; ++grade) {
    std::string art = "Art/Prop/frame_" + std::to_string(grade) + ".svg";
    frames.push_back(&AddImage(&root, "Grade" + std::to_string(grade), art, at, {kFrameSize, kFrameSize})->Object());
    frames.back()->SetActive(false);
  }
  icon = AddImage(&root, "PropImage", "", at, {kIconSize, kIconSize});
  icon->solidWhenEmpty = false;
  return frames;
}

void BuildReward(Engine::SceneObject& root) {
  root.size = {kShopCardSize.x, kShopCardSize.y};
  root.AddComponent<Engine::Image>()->picture = PictureAt(root, "Art/Shop/card.svg");
  Engine::Image* icon = nullptr;
  std::vector<Engine::SceneObject*> frames = AddFramedIcon(root, {-150, 0, 0}, icon);
  Engine::TextLabel* explain =
      AddLabel(&root, "PropExplain", "", {55, 0, 0}, {290, 130}, 24, kExplain, Engine::TextAlign::Left);
  auto* reward = root.AddComponent<Script::Prop::Reward>();
  reward->propImage = icon;
  reward->propExplain = explain;
  reward->grade1 = frames[0];
  reward->grade2 = frames[1];
  reward->grade3 = frames[2];
}

void BuildShopItem(Engine::SceneObject& root) {
  root.size = {kShopCardSize.x, kShopCardSize.y};
  root.AddComponent<Engine::Image>()->picture = PictureAt(root, "Art/Shop/card.svg");
  auto* item = root.AddComponent<Script::Fight::Prop::ShopItem>();
  Engine::Image* icon = nullptr;
  for (Engine::SceneObject* frame : AddFramedIcon(root, {-150, -14, 0}, icon)) item->gradePanels.emplace_back(frame);
  item->image = icon;

  // The price tag: the coin at its left end, the number in black (light red when too dear).
  Engine::Image* tag = AddImage(&root, "Price", "Art/Shop/price_tag.svg", {-150, 56, 0}, {120, 40});
  Engine::TextLabel* price = AddLabel(&tag->Object(), "MoneyText", "0", {14, 0, 0}, {80, 36}, 26,
                                      Script::Fight::Prop::ShopItem::AffordableColor);
  item->moneyText = price->Object().AddComponent<Script::TextUI>();
  item->moneyText->text = price;
  // A long press on the tag shows the price in full where it says "48K".
  tag->blocksPointer = true;
  auto* exact = tag->Object().AddComponent<Script::Feedback::ExactValue>();
  exact->tipOffset = {90, -56, 0};
  exact->describe = [item] { return "价格 " + Script::Feedback::ExactValue::Full(item->NowPrice()); };

  item->explainText =
      AddLabel(&root, "ExplainText", "", {60, -28, 0}, {290, 88}, 22, kExplain, Engine::TextAlign::Left);

  Engine::Button* buy = AddButton(&root, "BuyButton", "Art/UI/button.svg", "购买", {-10, 46, 0}, {130, 54}, 26);
  buy->AddListener(item, [item] { item->Buy(); });
  Engine::Image* noMoney = AddImage(&buy->Object(), "NoMoney", "Art/UI/no_money.svg", {-42, 0, 0}, {28, 28});
  noMoney->Object().SetActive(false);
  // Grey while the money did not cover the price as the shop opened.
  auto* affordance = buy->Object().AddComponent<PayableLook>();
  affordance->payable = [item = Engine::Ref<Script::Fight::Prop::ShopItem>(item)] { return item && item->IsEnough(); };
  affordance->image = buy->GetComponent<Engine::Image>();
  affordance->caption = buy->Object().Find("Text")->GetComponent<Engine::TextLabel>();
  affordance->noMoney = &noMoney->Object();
  affordance->available = PictureAt(root, "Art/UI/button.svg");
  affordance->unavailable = PictureAt(root, "Art/UI/button_grey.svg");
  Engine::Button* video = AddButton(&root, "ADBuyButton", "Art/UI/button_blue.svg", "", {138, 46, 0}, {140, 54});
  AddImage(&video->Object(), "Icon", "Art/Shop/video.svg", {-40, 0, 0}, {32, 32});
  AddLabel(&video->Object(), "Text", "免费", {16, 0, 0}, {80, 54}, 26);
  video->AddListener(item, [item] { item->ADBuy(); });
  item->adBuyButton = video;
}

}  // namespace

void RegisterShopTemplates(Engine::AssetStore& assets) {
  assets.RegisterTemplate(kRewardTemplatePath, {"Reward", BuildReward});
  assets.RegisterTemplate(kShopItemTemplatePath, {"ShopItem", BuildShopItem});
}

}  // namespace Scenes
