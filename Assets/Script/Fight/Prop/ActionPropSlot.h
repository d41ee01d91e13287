// ActionPropSlot: one place of the action prop bar, empty or holding one prop. A slot whose prop
// was used up or cleared is empty again.
#pragma once
#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Script::Prop {

class Prop;

class ActionPropSlot : public Engine::Component {
 public:
  // The prop becomes a child of the slot, at its centre.
  void SetProp(Prop* prop);
  // Destroys the prop; the slot is empty from then on.
  void ClearProp();
  // The prop's id, or 0 when empty.
  int GetPropID() const;
  bool IsHaveProp() const;
  // The prop in the slot; null when empty.
  Prop* GetProp() const { return _prop.Get(); }

 private:
  Engine::Ref<Prop> _prop;
};

}  // namespace Script::Prop
