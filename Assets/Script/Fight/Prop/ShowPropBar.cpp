#include "Assets/Script/Fight/Prop/ShowPropBar.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/Reward.h"
#include "Assets/Script/Fight/Prop/ShopItem.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Script::Prop {

namespace {

constexpr const char* RewardTitle = "选择一件道具";
constexpr const char* ShopTitle = "商店";

}  // namespace

void ShowPropBar::OnCreate() {
  {
    const FightContext fight = FightContext::Of(GetScene());
    Adopt(player, fight.player);
    Adopt(enemyBar, fight.enemyBar);
    Adopt(actionPropBar, fight.actionPropBar);
    Adopt(levelMgr, fight.levelMgr);
  }
  Pool();
}

PropPool& ShowPropBar::Pool() {
  // The panel is built hidden and first shown by its first use, so the pool may be wanted before
  // the creation callback has run.
  if (!_propPool)
    _propPool = std::make_unique<PropPool>(DAO::Dao(GetGame().Assets()).GetPropDataList(), GetGame().Rand());
  return *_propPool;
}

void ShowPropBar::LayOut() {
  if (!context) return;
  for (Engine::SceneObject* entry : context->Children()) entry->localScale = {1, 1, 1};
  // At once rather than at the next update: the entries are where they are drawn from this frame on.
  if (auto* layout = context->GetComponent<Engine::GridLayout>()) layout->Layout();
}

// ---- The level reward ----

void ShowPropBar::StartReward() {
  if (_rewarding) {
    Engine::Log::Warning("ShowPropBar: the reward is already on show");
    return;
  }
  _rewarding = true;
  _openedAt = GetGame().Rand().State();
  if (closeButton) closeButton->Object().SetActive(false);  // the reward cannot be left without a prop
  if (title) title->SetText(RewardTitle);
  GetRewards(rewardSum);
  PutReward();
  if (_rewardList.empty()) {
    // No prop to offer at all (no template, no records): the fight must still go on.
    Engine::Log::Error("ShowPropBar: no reward entry could be made; the next level begins without a prop");
    FinishReward();
    return;
  }
  onOpened.Invoke();
}

std::vector<int> ShowPropBar::OfferIds() const {
  std::vector<int> ids;
  for (const auto& reward : _rewardList)
    if (reward && reward->GetPropData()) ids.push_back(reward->GetPropData()->id);
  for (const auto& item : _shopItems)
    if (item && item->GetPropData()) ids.push_back(item->GetPropData()->id);
  return ids;
}

void ShowPropBar::GetRewards(int sum) {
  _rewardList.clear();
  if (!rewardTemplate) {
    Engine::Log::Error("ShowPropBar: no reward template is set");
    return;
  }
  Engine::SceneObject* parent = context ? context.Get() : &Object();
  int index = 0;
  for (const auto& record : Pool().GetPropDatas(sum)) {
    Engine::SceneObject* entry = GetScene().Instantiate(*rewardTemplate, parent);
    entry->name = "Reward" + std::to_string(index++);
    Reward* reward = entry->GetComponent<Reward>();
    if (!reward) {
      Engine::Log::Error("ShowPropBar: the reward template carries no Reward");
      entry->Destroy();
      continue;
    }
    reward->Init(record, this);
    _rewardList.emplace_back(reward);
  }
}

void ShowPropBar::PutReward() { LayOut(); }

void ShowPropBar::AddProp(const std::shared_ptr<const Data::PropData>& propData) {
  if (!_rewarding) return;
  if (actionPropBar)
    actionPropBar->AddProp(propData);
  else
    Engine::Log::Error("ShowPropBar: no prop bar is set; the chosen prop is lost");
  FinishReward();
}

void ShowPropBar::FinishReward() {
  if (!_rewarding) return;
  _rewarding = false;
  for (auto& reward : _rewardList)
    if (reward) reward->Object().Destroy();
  _rewardList.clear();
  if (levelMgr)
    levelMgr->NextLevel();
  else
    Engine::Log::Error("ShowPropBar: no level manager is set; the next level cannot begin");
  Object().SetActive(false);
  if (enemyBar) enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
}

// ---- The shop ----

std::shared_ptr<const Data::PropData> ShowPropBar::DrawShopOffer(int grade) {
  PropPool& pool = Pool();
  const int last = _propIDs[static_cast<size_t>(grade)];
  std::shared_ptr<const Data::PropData> offer = pool.GetPropDataByGrade(grade);
  if (!offer || offer->id != last) return offer;
  std::vector<std::shared_ptr<const Data::PropData>> others;
  for (const auto& record : pool.GradeList(grade))
    if (record->id != last) others.push_back(record);
  // A grade of a single prop can only offer that one again.
  if (others.empty()) return offer;
  // Draw again until it differs, as often as it takes; the bound only guards against dice that
  // keep answering the same, and then the draw is made among the others at once.
  for (int tries = 0; tries < 64 && offer && offer->id == last; ++tries) offer = pool.GetPropDataByGrade(grade);
  if (!offer || offer->id == last)
    offer = others[static_cast<size_t>(GetGame().Rand().Range(0, static_cast<int>(others.size())))];
  return offer;
}

int ShowPropBar::ShopPrice(int grade, int money) {
  const size_t g = static_cast<size_t>(grade);
  const float factor = _basePrices[g] + GetGame().Rand().Range(_randomPrices[0], _randomPrices[1]);
  // Money + 3 in 64 bits and the product saturated: a fortune near the int range prices at most INT_MAX.
  const int p = Tool::Scaled(factor, Tool::Saturate(static_cast<int64_t>(money) + 3));
  const int price = std::max(p, _minMoney[g]);
  _minMoney[g] = price;
  return price;
}

void ShowPropBar::PutShopItem() { PutShopItem(PlayerAction()); }

void ShowPropBar::PutShopItem(PlayerAction action) {
  if (_rewarding) {
    Engine::Log::Error("ShowPropBar: the shop cannot open over the reward");
    return;
  }
  if (_shopping) {
    Engine::Log::Warning("ShowPropBar: the shop is already open");
    return;
  }
  _shopping = true;
  _openedAt = GetGame().Rand().State();
  _openedMemory = Memory();
  _visit = std::move(action);
  if (closeButton) closeButton->Object().SetActive(true);
  if (title) title->SetText(ShopTitle);
  if (!shopItemTemplate) Engine::Log::Error("ShowPropBar: no shop item template is set; the shop offers nothing");

  Player* buyer = player.Get();
  const int money = buyer ? buyer->Money() : 0;
  Engine::SceneObject* parent = context ? context.Get() : &Object();
  _shopItems.clear();
  for (int g = 0; g < GradeSum && shopItemTemplate; ++g) {
    std::shared_ptr<const Data::PropData> offer = DrawShopOffer(g);
    if (!offer) continue;
    _propIDs[static_cast<size_t>(g)] = offer->id;
    Engine::SceneObject* entry = GetScene().Instantiate(*shopItemTemplate, parent);
    entry->name = "ShopItem" + std::to_string(g);
    const int price = ShopPrice(g, money);
    auto* item = entry->GetComponent<ShopItem>();
    if (!item) {
      Engine::Log::Error("ShowPropBar: the shop item template carries no ShopItem");
      entry->Destroy();
      continue;
    }
    item->Init(this, actionPropBar.Get(), money, price, offer);
    _shopItems.emplace_back(item);
  }
  LayOut();
  onOpened.Invoke();
}

void ShowPropBar::KeepOnlyVideoOffer(const ShopItem* offer) {
  for (auto& item : _shopItems)
    if (item && item.Get() != offer) item->WithdrawVideo();
}

void ShowPropBar::FinishShop() {
  if (!_shopping) return;
  _shopping = false;
  if (closeButton) closeButton->Object().SetActive(false);
  for (auto& item : _shopItems)
    if (item) {
      item->WithdrawVideo();
      item->Object().Destroy();
    }
  _shopItems.clear();
  Object().SetActive(false);
  // The visit is the fighter's action, bought or not: the enemy's round follows.
  if (_visit) {
    _visit.End();
    return;
  }
  EnemyBar* bar = enemyBar ? enemyBar.Get() : nullptr;
  if (!bar && player) bar = player->enemyBar.Get();
  if (bar)
    bar->ActionUnderWay("the shop").End();
  else
    Engine::Log::Error("ShowPropBar: no enemy bar is set; the turn cannot pass");
}

}  // namespace Script::Prop
