#include "Assets/Scenes/Fight/PropBar.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"

namespace Scenes::Fight {

namespace {

constexpr int kSlots = 6;
constexpr float kSlotSpacing = 6;

}  // namespace

PropBar BuildPropBar(FightBuild& b) {
  // Built shown, so that its creation makes the slots before the set-up puts saved props in
  // them; the bar hides itself until the fight gives the player the turn.
  const float width = kSlots * kPropSlotSize + (kSlots - 1) * kSlotSpacing + 24;
  Engine::SceneObject* object =
      &AddImage(b.canvas, "ActionPropBar", "Art/UI/hint_panel.svg", {270, kPropBarY, 0}, {width, kPropSlotSize + 12})
           ->Object();
  auto* bar = object->AddComponent<Script::Prop::ActionPropBar>();
  bar->barSlotCount = kSlots;
  bar->slotSpacing = kSlotSpacing;
  bar->slotTemplate = b.assets.FindTemplate(kPropSlotTemplatePath);
  bar->propTemplate = b.assets.FindTemplate(kPropTemplatePath);
  for (const char* frame : {"Art/Prop/frame_1.svg", "Art/Prop/frame_2.svg", "Art/Prop/frame_3.svg"})
    bar->gradeFrames.push_back(PictureAt(b.scene, frame));

  // The explanation takes the strip under the board, over whatever panel is open there. An opaque
  // backing (inset, so the panel's rounded border hides its corners) keeps that panel from showing
  // through.
  Engine::Image* backing = AddImage(b.canvas, "ActionPropExplainUI", "", {270, kPanelStripY, 0}, {490, 92},
                                    Engine::Color::FromBytes(16, 22, 52));
  Engine::SceneObject* explainUI = &backing->Object();
  AddImage(explainUI, "Panel", "Art/UI/panel.svg", {0, 0, 0}, {510, 112});
  bar->explainUI = explainUI;
  bar->explainText = AddLabel(explainUI, "ExplainText", "", {0, 0, 0}, {470, 96}, 26, kSoft);
  explainUI->SetActive(false);

  return {bar, explainUI};
}

}  // namespace Scenes::Fight
