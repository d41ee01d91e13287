// PropKinds: the eight kinds of prop that a prop record names in its `propScript`, with what each
// reads from its record. The prop factory attaches the kinds' makers by these names; the record
// reader checks records against them.
#pragma once
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/Tool/KindTable.h"

namespace Data {

class PropKinds {
 public:
  // Full name of a kind: this prefix and the short class name.
  static constexpr const char* Path = "Script.Prop.";

  static const Script::Tool::KindTable<PropData>& Table();
};

}  // namespace Data
