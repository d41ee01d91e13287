// ShopItem: one offer of the shop: a prop record at a price, bought with money (Buy) or had for a
// rewarded video (ADBuy, paid by GetShopItem). Whether the fighter can pay is judged once, when the
// shop opens; a price too dear is shown in light red and Buy does nothing.
#pragma once
#include <memory>
#include <vector>

#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {
class TextUI;
}
namespace Script::Prop {

class ShowPropBar;
class ActionPropBar;

class ShopItem : public Engine::Component {
 public:
  static constexpr Engine::Color AffordableColor{0, 0, 0, 1};
  static constexpr Engine::Color TooDearColor{1, 97 / 255.0f, 97 / 255.0f, 1};

  // Set in the template.
  Engine::Ref<Engine::Image> image;
  Engine::Ref<TextUI> moneyText;  // the price
  Engine::Ref<Engine::TextLabel> explainText;
  Engine::Ref<Engine::Button> adBuyButton;                    // the video button: says so when no video comes
  std::vector<Engine::Ref<Engine::SceneObject>> gradePanels;  // element grade - 1 shows the grade

  void Init(Script::Prop::ShowPropBar* showPropBar, Script::Prop::ActionPropBar* actionPropBar, int playerMoney,
            int nowPrice, std::shared_ptr<const Data::PropData> propData);
  // Pays the price and takes the prop; nothing when the price was too dear as the shop opened.
  void Buy();
  // Asks for a rewarded video that pays GetShopItem; nothing while a video is on its way.
  void ADBuy();
  // The video was watched: the prop, free, and the shop ends. Only while this offer's shop is open.
  void GetShopItem();
  // Drops this offer's video registration, if it has one.
  void WithdrawVideo();

  int NowPrice() const { return _nowPrice; }
  bool IsEnough() const { return _isEnough; }
  const std::shared_ptr<const Data::PropData>& GetPropData() const { return _propData; }

 private:
  bool OnShow() const;

  int _nowPrice = 0;
  Engine::Ref<Script::Prop::ShowPropBar> _showPropBar;
  Engine::Ref<Script::Prop::ActionPropBar> _actionPropBar;
  std::shared_ptr<const Data::PropData> _propData;
  bool _isEnough = true;
  Engine::CallbackToken _videoToken = 0;  // registered with the ad manager; 0 when not
};

}  // namespace Script::Prop

// The shop entry's older name, kept for whoever knows it by that one.
namespace Script::Fight::Prop {
using ShopItem = Script::Prop::ShopItem;
}  // namespace Script::Fight::Prop
