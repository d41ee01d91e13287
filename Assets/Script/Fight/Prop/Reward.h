// Reward: one entry of the level reward. It shows a prop record (picture, explanation, the badge
// of its grade); a press on it, without waiting for the release, takes that prop.
#pragma once
#include <memory>

#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script::Prop {

class ShowPropBar;

class Reward : public Engine::Component {
 public:
  // Set in the template.
  Engine::Ref<Engine::Image> propImage;
  Engine::Ref<Engine::TextLabel> propExplain;
  Engine::Ref<Engine::SceneObject> grade1;
  Engine::Ref<Engine::SceneObject> grade2;
  Engine::Ref<Engine::SceneObject> grade3;

  void Init(std::shared_ptr<const Data::PropData> propData, ShowPropBar* bar);
  const std::shared_ptr<const Data::PropData>& GetPropData() const { return _propData; }

  bool WantsPointer() const override { return true; }
  bool OnPointerPressed(const Engine::PointerEvent&) override;

 private:
  Engine::Ref<ShowPropBar> _bar;
  std::shared_ptr<const Data::PropData> _propData;
};

}  // namespace Script::Prop
