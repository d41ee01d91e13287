// EquipmentUpgradeBar: the equipment upgrade screen of scene 1. Builds one row per equipment
// record, in the order of the id-sorted list, at the levels saved for them, and pays paid
// upgrades from the banked world money.
#pragma once
#include <memory>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/Template.h"
#include "Engine/Widgets.h"

namespace Script::Select {

class EquipmentItem;

class EquipmentUpgradeBar : public Engine::Component {
 public:
  Engine::Ref<Engine::TextLabel> worldMoneyText;            // the banked world money (the select screen's label)
  Engine::Ref<Engine::SceneObject> content;                 // the rows are made under it, in order
  const Engine::Template* equipmentItemTemplate = nullptr;  // one row; carries an EquipmentItem

  void OnCreate() override;
  void OnDestroyed() override;

  // Pays `money` from the bank when it holds that much; answers whether it did.
  bool TryUseMoney(int money);
  // Recolours every row's price against the world money now banked.
  void ChangeEquipmentItemMoneyText();

  // The screen's one video registration: a new one replaces the one before, so a video pays
  // exactly one level of the row it was asked for.
  void SetADUpgrade(Engine::CallbackToken token);
  void WithdrawADUpgrade();
  bool HasADUpgrade() const { return _adToken != 0; }

  const std::vector<Engine::Ref<EquipmentItem>>& Items() const { return _list; }
  int GetWorldMoney() const;

 private:
  void CreateInstance(const Data::EquipmentData& data, int nowLevel, int position);

  std::unique_ptr<DAO::Dao> _dao;
  std::vector<Engine::Ref<EquipmentItem>> _list;
  Engine::CallbackToken _adToken = 0;
};

}  // namespace Script::Select
