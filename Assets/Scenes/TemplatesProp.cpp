// The prop bar's templates: the empty slot, and the prop that the factory fills with a record's
// picture and kind. Both end up on the canvas (pixels, y down).
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Prop/ActionPropSlot.h"

namespace Scenes {

namespace {

// A sunken well; a prop stands in it at its centre.
void BuildPropSlot(Engine::SceneObject& root) {
  root.size = {kPropSlotSize, kPropSlotSize};
  root.AddComponent<Engine::Image>()->picture = PictureAt(root, "Art/Prop/slot.svg");
  root.AddComponent<Script::Prop::ActionPropSlot>();
}

// The frame of the prop's grade behind, its picture ("Icon") in front. The whole frame takes the
// taps and presses (the factory adds the kind, which wants the pointer).
void BuildProp(Engine::SceneObject& root) {
  root.size = {kPropSlotSize - 4, kPropSlotSize - 4};
  root.AddComponent<Engine::Image>()->picture = PictureAt(root, "Art/Prop/frame_1.svg");
  AddImage(&root, "Icon", "", {0, -2, 0}, {kPropSlotSize - 22, kPropSlotSize - 22})->solidWhenEmpty = false;
}

}  // namespace

void RegisterPropTemplates(Engine::AssetStore& assets) {
  assets.RegisterTemplate(kPropSlotTemplatePath, {"ActionPropSlot", BuildPropSlot});
  assets.RegisterTemplate(kPropTemplatePath, {"ActionProp", BuildProp});
}

}  // namespace Scenes
