// PayableLook: a pay button greys out while the money does not cover its price: the grey picture,
// its caption dimmed and a struck-through coin shown, so it is told by more than its colour. It
// stays pressable (a press then does what its panel does without the money: nothing), and it
// follows the money as it moves, not only when its panel redraws. The shop's buy and the
// upgrade panel's button share it.
#pragma once
#include <functional>
#include <utility>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"
#include "Engine/Widgets.h"

namespace Scenes {

class PayableLook : public Engine::Component {
 public:
  static constexpr Engine::Color Caption{1, 1, 1, 1};
  static constexpr Engine::Color CaptionOff{176 / 255.0f, 184 / 255.0f, 204 / 255.0f, 1};

  std::function<bool()> payable;  // asked every frame; the look changes only when the answer does
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::TextLabel> caption;
  Engine::Ref<Engine::SceneObject> noMoney;
  Engine::Picture available;
  Engine::Picture unavailable;

  void OnShown() override { known_ = false; }
  // Follows whether the money covers the price.
  bool AtRest() const override { return true; }
  void OnUpdate(float) override {
    if (!payable || !image) return;
    const bool now = payable();
    if (known_ && now == payable_) return;
    known_ = true;
    payable_ = now;
    image->picture = now ? available : unavailable;
    if (caption) caption->color = now ? Caption : CaptionOff;
    if (noMoney) noMoney->SetActive(!now);
  }

 private:
  bool known_ = false;
  bool payable_ = true;
};

}  // namespace Scenes
