/*
 * Fills one shop entry and brings its prop to the prop bar by one of two routes. Buy takes the
 * price at once, while ADBuy registers GetShopItem as the video's reward and leaves the rest to
 * that callback. Both routes require OnShow and hand the prop over before FinishShop, which
 * destroys the shop's entries, this one included.
 */
#include "Assets/Script/Fight/Prop/ShopItem.h"

#include <algorithm>

#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Engine/Log.h"

namespace Script::Prop {

void ShopItem::Init(Script::Prop::ShowPropBar* showPropBar, Script::Prop::ActionPropBar* actionPropBar, int playerMoney,
                    int nowPrice, std::shared_ptr<const Data::PropData> propData) {
  _showPropBar = showPropBar;
  _actionPropBar = actionPropBar;
  _propData = std::move(propData);
  // Without a record the grade is 0, which matches no panel, so all of them are switched off;
  // grade 2 lights gradePanels[1].
  const int grade = _propData ? _propData->grade : 0;
  for (size_t i = 0; i < gradePanels.size(); ++i)
    if (gradePanels[i]) gradePanels[i]->SetActive(static_cast<int>(i) == grade - 1);

  _nowPrice = nowPrice;
  if (_propData && image) image->SetPicture(_propData->sprite);
  if (moneyText) moneyText->ShowText(_nowPrice);
  if (_propData && explainText) explainText->SetText(_propData->explain);

  _isEnough = playerMoney >= _nowPrice;
  if (moneyText && moneyText->text) moneyText->text->color = _isEnough ? AffordableColor : TooDearColor;
}

// FinishShop marks the shop closed before anything else, so a second press or a late video finds
// this false and gives nothing.
bool ShopItem::OnShow() const { return _showPropBar && _showPropBar->IsShopOpen() && IsActive(); }

void ShopItem::Buy() {
  if (!_isEnough || !OnShow()) return;
  if (Player* player = _showPropBar ? _showPropBar->player.Get() : nullptr)
    player->ChangeMoney(-_nowPrice);
  else
    Engine::Log::Error("ShopItem: no fighter to pay; the prop is given anyway");
  if (_actionPropBar) _actionPropBar->AddProp(_propData);
  _showPropBar->FinishShop();
}

void ShopItem::ADBuy() {
  if (!OnShow()) return;
  Ads::ADMgr* ads = Ads::ADMgr::Of(GetGame()).Get();
  if (!ads) {
    Engine::Log::Warning("ShopItem: no rewarded videos in this game; the offer stays for money");
    return;
  }
  if (ads->Ading()) return;
  // A video that ended without its reward left its offer registered: that one must not be paid
  // for this video.
  _showPropBar->KeepOnlyVideoOffer(this);
  // A registration left by an earlier unrewarded video is kept, so asking again does not register
  // GetShopItem twice.
  if (_videoToken == 0) _videoToken = ads->ADRewardEffect(this, [this] { GetShopItem(); });
  ads->LoadAD(adBuyButton ? &adBuyButton->Object() : nullptr);
}

void ShopItem::GetShopItem() {
  // Withdrawn first: whatever follows, this video pays once.
  WithdrawVideo();
  if (!OnShow()) return;
  if (_actionPropBar) _actionPropBar->AddProp(_propData);
  _showPropBar->FinishShop();
}

void ShopItem::WithdrawVideo() {
  if (_videoToken == 0) return;
  if (Ads::ADMgr* ads = Ads::ADMgr::Of(GetGame()).Get()) ads->RemoveRewardEffect(_videoToken);
  // Zero makes a repeated call do nothing: GetShopItem withdraws first, and FinishShop then
  // withdraws every offer again.
  _videoToken = 0;
}

}  // namespace Script::Prop
