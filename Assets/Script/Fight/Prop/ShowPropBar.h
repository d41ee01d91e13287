// ShowPropBar: the one panel that offers props, in two situations.
// - The level reward: after a level that is not the world's last, `rewardSum` entries drawn by
//   grade weight; a press on one puts its prop into the prop bar and the fight goes on to the next
//   level. There is no way out without taking one.
// - The shop, opened by a stop on a shop slot: one offer of each grade at a price that follows the
//   fighter's money, bought with money or for a rewarded video, or left by the close button. The
//   visit is the fighter's action: however the shop is left, the enemy's round follows once.
// The callers show the panel; FinishReward and FinishShop hide it again.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Assets/Script/Fight/Enemy/PlayerAction.h"
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/Prop/PropPool.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/Random.h"
#include "Engine/Template.h"
#include "Engine/Widgets.h"

namespace Script {
class Player;
class EnemyBar;
class LevelMgr;
}  // namespace Script

namespace Script::Prop {

class ActionPropBar;
class Reward;
class ShopItem;

class ShowPropBar : public Engine::Component {
 public:
  static constexpr int GradeSum = 3;

  // Set in the scene.
  Engine::Ref<Player> player;  // its money sets the prices
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<ActionPropBar> actionPropBar;  // receives the chosen or bought prop
  Engine::Ref<LevelMgr> levelMgr;
  const Engine::Template* rewardTemplate = nullptr;    // copied for each reward entry (carries a Reward)
  const Engine::Template* shopItemTemplate = nullptr;  // copied for each shop offer (carries a ShopItem)
  Engine::Ref<Engine::SceneObject> context;            // parent of the entries; it lays them out
  Engine::Ref<Engine::Button> closeButton;             // shown only while the shop is open
  Engine::Ref<Engine::TextLabel> title;                // the panel's heading, set for each use
  int rewardSum = 3;                                   // at least 1: the reward cannot be left without one

  // Draws and lays out the reward entries; the caller has shown the panel.
  void StartReward();
  // The reward chosen: the prop goes to the prop bar, then FinishReward.
  void AddProp(const std::shared_ptr<const Data::PropData>& propData);
  // Clears the entries, starts the next level, hides the panel and gives the fighter the turn.
  // Nothing when no reward is on show: a second call would skip a level.
  void FinishReward();

  // Fills the shop with one offer per grade; the caller has shown the panel. The visit is part of
  // `action` (the move that landed on the shop slot), which the shop keeps until it is left.
  void PutShopItem(PlayerAction action);
  // The same from the scene's own order: the visit is part of the action under way.
  void PutShopItem();
  // Ends the shop visit however it was left: clears the offers, hides the panel and ends the
  // visit's action (the enemy's round). Nothing when the shop is not open, so a visit has one round.
  void FinishShop();

  // After the reward or the shop has been laid out.
  Engine::CallbackList<> onOpened;
  // The dice as they stood when the open panel began drawing its offers: the same dice draw the
  // same offers again.
  Engine::RandomState OpenedAt() const { return _openedAt; }
  // The ids of the offers on show, in order.
  std::vector<int> OfferIds() const;
  // What the shop remembers from visit to visit: per grade, the highest price so far and the
  // prop last offered.
  struct ShopMemory {
    std::array<int, GradeSum> minMoney{0, 0, 0};
    std::array<int, GradeSum> propIDs{-1, -1, -1};
  };
  ShopMemory Memory() const { return {_minMoney, _propIDs}; }
  // What it remembered when the open shop began drawing its offers.
  ShopMemory MemoryAtOpening() const { return _openedMemory; }
  void Remember(const ShopMemory& memory) {
    _minMoney = memory.minMoney;
    _propIDs = memory.propIDs;
  }

  bool IsRewardOpen() const { return _rewarding; }
  bool IsShopOpen() const { return _shopping; }
  // The shop's offer being paid for a video withdraws every other offer's video registration, so
  // one video pays for the offer it was asked for.
  void KeepOnlyVideoOffer(const ShopItem* offer);

  void OnCreate() override;

 private:
  void GetRewards(int sum);
  void PutReward();
  PropPool& Pool();
  std::shared_ptr<const Data::PropData> DrawShopOffer(int grade);
  int ShopPrice(int grade, int money);
  void LayOut();

  const std::array<float, GradeSum> _basePrices{0.2f, 0.5f, 0.9f};
  const std::array<float, 2> _randomPrices{0.0f, 0.3f};
  // Per grade, the highest price offered so far: later prices never fall below it.
  std::array<int, GradeSum> _minMoney{0, 0, 0};
  // Per grade, the prop offered at the last visit, which the next visit does not offer again.
  std::array<int, GradeSum> _propIDs{-1, -1, -1};
  std::vector<Engine::Ref<Reward>> _rewardList;
  std::vector<Engine::Ref<ShopItem>> _shopItems;
  std::unique_ptr<PropPool> _propPool;
  bool _rewarding = false;
  bool _shopping = false;
  Engine::RandomState _openedAt;
  ShopMemory _openedMemory;
  PlayerAction _visit;  // the action the open shop is part of
};

}  // namespace Script::Prop
