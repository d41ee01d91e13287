/*
 * Puts together small widgets shared by the fight panels from the scene kit's labels, buttons and
 * images.
 */
#include "Assets/Scenes/Fight/FightWidgets.h"

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

Script::TextUI* AddNumber(Engine::SceneObject* parent, std::string name, Engine::Vec3 position, Engine::Vec2 size,
                          float fontSize, Engine::Color color, Engine::TextAlign align) {
  Engine::TextLabel* label = AddLabel(parent, std::move(name), "0", position, size, fontSize, color, align);
  auto* number = label->Object().AddComponent<Script::TextUI>();
  number->text = label;
  return number;
}

Engine::Button* AddCloseButton(Engine::SceneObject* panel, Engine::Vec3 position) {
  return AddButton(panel, "Close", "Art/UI/close.svg", "", position, {40, 40});
}

Engine::SceneObject* AddOverlay(Engine::SceneObject* canvas, std::string name, Engine::Vec2 panelSize) {
  // Centred at (270, 480) and sized 540 by 960, the backdrop spans the canvas from (0, 0) to (540,
  // 960).
  Engine::Image* dim = AddImage(canvas, std::move(name), "", {270, 480, 0}, {540, 960}, kDim);
  dim->blocksPointer = true;
  AddImage(&dim->Object(), "Panel", "Art/UI/panel.svg", {0, 0, 0}, panelSize);
  // Returns the backdrop, not the panel: deactivating it hides both, and since the panel sits at
  // its centre, children added here use the panel's coordinates.
  return &dim->Object();
}

}  // namespace Scenes::Fight
