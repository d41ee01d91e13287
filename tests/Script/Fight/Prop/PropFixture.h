// PropFight: the real fight scene (world 1 as tests/data/Script/Fight/FirstWorld has it, the layout
// it first shipped with) with helpers for the prop bar: records made in code for a kind and
// its parameters, the path of the prop in a slot for the runner's taps and presses, and the bar's state.
//
// World 1's ring: 0 Attack, 1 Add, 2 AddMoney, 3 Move +3, 4 Attack, 5 AddEnemyAttackTime, 6 Shop,
// 7 Multiplication, 8 Attack, 9 RandomGameEvent, 10 Move -2, 11 AddEnemyAttack, 12 Attack,
// 13 RandomMove, 14 AddEnemyHp, 15 Transmit; Add, AddEnemyAttackTime and Multiplication can be
// upgraded. The marker starts on 0; the slime of level 0 has 16 health, attack 6, count 5.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ActionPropSlot.h"
#include "Assets/Script/Fight/Prop/Prop.h"
#include "tests/Script/FightFixture.h"

class PropFight : public FightFixture {
 protected:
  // World 1 on the layout these tests are written for, whatever the shipped world 1 becomes.
  PropFight() : FightFixture(Options{.recordOverlay = RINGFIGHT_TEST_DATA "/Script/Fight/FirstWorld"}) {}
  explicit PropFight(Options options) : FightFixture(std::move(options)) {}

  Script::Prop::ActionPropBar* bar() { return scene().FindComponent<Script::Prop::ActionPropBar>(); }
  Script::Prop::ActionPropSlot* slot(int position) {
    Engine::SceneObject* object = Find("Canvas/ActionPropBar/ActionPropSlot" + std::to_string(position));
    return object ? object->GetComponent<Script::Prop::ActionPropSlot>() : nullptr;
  }
  std::vector<int> Held() { return bar()->GetHavePropIds(); }

  // A record of that kind, as the loader would read it.
  std::shared_ptr<const Data::PropData> Record(const std::string& kind, std::vector<float> parameters = {}, int id = 1,
                                               int grade = 1) {
    auto record = std::make_shared<Data::PropData>();
    record->id = id;
    record->grade = grade;
    record->propScript = kind;
    record->sprite = game().Assets().GetPicture("Art/Prop/PlayerAttack.svg");
    record->explain = kind + " " + std::to_string(id);
    record->parameterList = std::move(parameters);
    return record;
  }

  // Puts a prop of that kind into a slot and answers the path the runner taps it by.
  std::string Put(int position, const std::string& kind, std::vector<float> parameters = {}, int id = 1) {
    bar()->SetProp(position, Record(kind, std::move(parameters), id));
    return PropPath(position);
  }
  std::string PropPath(int position) {
    Script::Prop::Prop* prop = bar()->GetProp(position);
    if (!prop) {
      ADD_FAILURE() << "no prop in slot " << position;
      return "";
    }
    return "Canvas/ActionPropBar/ActionPropSlot" + std::to_string(position) + "/" + prop->Object().name;
  }

  bool Explaining() { return Find("Canvas/ActionPropExplainUI")->ActiveInHierarchy(); }
  std::string ExplainText() {
    return Find("Canvas/ActionPropExplainUI/ExplainText")->GetComponent<Engine::TextLabel>()->text;
  }
  bool BarShown() { return Find("Canvas/ActionPropBar")->ActiveInHierarchy(); }
  Script::TurnPhase Phase() { return enemyBar()->Phase(); }

  int Count() { return enemy()->enemyStatusBar->attackTimer->NowTime(); }
  Script::EnemyStatusBar& Status() { return *enemy()->enemyStatusBar; }
  size_t Steps() { return media().CountOf("Audio/step.wav"); }
};
