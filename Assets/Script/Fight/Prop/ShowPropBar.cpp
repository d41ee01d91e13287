#include "Assets/Script/Fight/Prop/ShowPropBar.h"

#include <string>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script::Prop {

namespace {

constexpr float EntrySize = 120;
constexpr float EntrySpacing = 10;

// One reward entry: a press on it (no release needed) takes it.
class RewardEntry : public Engine::Component {
 public:
  Engine::Ref<ShowPropBar> bar;
  std::shared_ptr<const Data::PropData> propData;  // none: the entry goes on without a prop

  bool WantsPointer() const override { return true; }
  bool OnPointerPressed(const Engine::PointerEvent&) override {
    if (!bar) return true;
    if (propData)
      bar->AddProp(propData);
    else
      bar->FinishReward();
    return true;
  }
};

}  // namespace

void ShowPropBar::PutShopItem() {
  if (closeButton) closeButton->Object().SetActive(true);
}

void ShowPropBar::FinishShop() {
  if (closeButton) closeButton->Object().SetActive(false);
  Object().SetActive(false);
  // The shop visit is the fighter's action, bought or not: the enemy's round follows.
  if (enemyBar) enemyBar->EnemyStartRound();
}

void ShowPropBar::StartReward() {
  _rewardList.clear();
  _rewarding = true;
  if (closeButton) closeButton->Object().SetActive(false);  // a reward cannot be left without taking one
  Engine::SceneObject* parent = context ? context.Get() : &Object();

  auto records = DAO::Dao(GetGame().Assets()).GetPropDataList();
  std::vector<std::shared_ptr<const Data::PropData>> drawn;
  if (records.empty()) {
    drawn.push_back(nullptr);
  } else {
    for (int i = 0; i < rewardSum; ++i)
      drawn.push_back(records[static_cast<size_t>(GetGame().Rand().Range(0, static_cast<int>(records.size())))]);
  }

  const float width = static_cast<float>(drawn.size()) * (EntrySize + EntrySpacing) - EntrySpacing;
  for (size_t i = 0; i < drawn.size(); ++i) {
    Engine::SceneObject* entry = parent->CreateChild("Reward" + std::to_string(i));
    entry->localPosition = {-width / 2 + EntrySize / 2 + static_cast<float>(i) * (EntrySize + EntrySpacing), 0, 0};
    entry->size = {EntrySize, EntrySize};
    auto* frame = entry->AddComponent<Engine::Image>();
    frame->picture = GetGame().Assets().GetPicture("Art/UI/hint_panel.svg");
    if (drawn[i]) {
      Engine::SceneObject* picture = entry->CreateChild("PropImage");
      picture->localPosition = {0, -14, 0};
      picture->size = {72, 72};
      picture->AddComponent<Engine::Image>()->picture = drawn[i]->sprite;
    }
    Engine::SceneObject* caption = entry->CreateChild("PropExplain");
    caption->localPosition = {0, 40, 0};
    caption->size = {EntrySize - 8, 30};
    auto* label = caption->AddComponent<Engine::TextLabel>();
    label->text = drawn[i] ? drawn[i]->explain : "继续";
    label->fontSize = 18;
    auto* reward = entry->AddComponent<RewardEntry>();
    reward->bar = this;
    reward->propData = drawn[i];
    entry->localScale = {1, 1, 1};
    _rewardList.emplace_back(entry);
  }
}

void ShowPropBar::AddProp(const std::shared_ptr<const Data::PropData>& propData) {
  if (!_rewarding) return;
  if (actionPropBar) actionPropBar->AddProp(propData);
  FinishReward();
}

void ShowPropBar::FinishReward() {
  if (!_rewarding) return;
  _rewarding = false;
  for (auto& entry : _rewardList)
    if (entry) entry->Destroy();
  _rewardList.clear();
  if (levelMgr)
    levelMgr->NextLevel();
  else
    Engine::Log::Error("ShowPropBar: no level manager is set; the next level cannot begin");
  Object().SetActive(false);
  if (enemyBar) enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
}

}  // namespace Script::Prop
