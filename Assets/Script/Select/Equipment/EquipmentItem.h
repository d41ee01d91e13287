// EquipmentItem: one row of the equipment upgrade screen: the equipment's picture, its level (or
// "Max"), its explanation with the value of the next level written in, and the price of that
// level with two ways to buy it, world money or a rewarded video. Every level is saved at once.
#pragma once
#include <string>
#include <vector>

#include "Assets/Script/Fight/LocalData/EquipmentData.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script::Select {

class EquipmentUpgradeBar;

class EquipmentItem : public Engine::Component {
 public:
  static constexpr const char* MaxText = "Max";

  Engine::Ref<Engine::Image> equipmentImage;
  Engine::Ref<Engine::TextLabel> nowLevelText;
  Engine::Ref<Engine::TextLabel> explainText;
  Engine::Ref<Engine::TextLabel> moneyText;
  Engine::Ref<Engine::Button> adButton;
  Engine::Ref<Engine::Button> moneyButton;
  std::vector<float> parameterList;           // the record's effect by level
  std::vector<int32_t> upGradeParameterList;  // price of the step from level L at index L

  void Init(EquipmentUpgradeBar* upgradeBar, const Data::EquipmentData& data, int level, int position);
  void MoneyUpgrade();
  // A free level through a rewarded video: nothing while a video is on its way.
  void ADUpgrade();
  void ChangeMoneyTextColor();

  int NowLevel() const { return _nowLevel; }
  int Position() const { return _position; }
  bool IsMax() const;
  // What a long press on the row says: the equipment's name, the value in effect now and the
  // next level's ("10% → 20%"), or at the top the value in effect. The row's own labels stay.
  std::string Explain() const;
  // The player's name of an equipment record by its id; "" for an id the game has no name for.
  static std::string NameOf(int id);
  static constexpr const char* ExplainForm = "{0}\n现在 {1} → 下一级 {2}";
  static constexpr const char* ExplainMaxForm = "{0}\n现在 {1}（满级）";

  static inline const Engine::Color AffordableColor{0, 0, 0, 1};
  static inline const Engine::Color TooDearColor{1, 97 / 255.0f, 97 / 255.0f, 1};

 private:
  bool CheckMax();
  void ChangeMoneyText();
  void TranslateExplain(const std::string& explain);
  void Upgrade();
  void ADUpgradeAction();  // the video's payout

  Engine::Ref<EquipmentUpgradeBar> _upgradeBar;
  std::string _explain;  // the record's explanation, translated afresh at every level
  int _nowLevel = 0;
  int _position = 0;
  int _id = 0;
  int _price = 0;
  bool _hasPrice = false;  // a row made at its maximum never shows a price
};

}  // namespace Script::Select
