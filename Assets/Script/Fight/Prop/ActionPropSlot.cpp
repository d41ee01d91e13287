/*
 * Keeps the prop through a Ref and asks it anew on each call, so a prop that destroys itself
 * leaves the slot empty without telling it.
 */
#include "Assets/Script/Fight/Prop/ActionPropSlot.h"

#include "Assets/Script/Fight/Prop/Prop.h"
#include "Engine/SceneObject.h"

namespace Script::Prop {

// An earlier occupant is forgotten, not destroyed: on a full slot ClearProp has to come first.
void ActionPropSlot::SetProp(Prop* prop) {
  if (!prop) return;
  Engine::SceneObject& object = prop->Object();
  object.SetParent(&Object());
  object.localScale = {1, 1, 1};
  object.localPosition = {0, 0, 0};
  _prop = prop;
}

void ActionPropSlot::ClearProp() {
  if (Prop* prop = _prop.Get()) prop->Object().Destroy();
  _prop = nullptr;
}

int ActionPropSlot::GetPropID() const {
  Prop* prop = _prop.Get();
  return prop ? prop->id : 0;
}

bool ActionPropSlot::IsHaveProp() const { return _prop.Get() != nullptr; }

}  // namespace Script::Prop
