// Pieces that several fight panels are made of: a number label, a close button, a dimmed overlay.
#pragma once
#include <string>

#include "Assets/Scenes/Fight/FightLayout.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Script {
class TextUI;
}

namespace Scenes::Fight {

// A label whose number is shown abbreviated (1K, 1.5M).
Script::TextUI* AddNumber(Engine::SceneObject* parent, std::string name, Engine::Vec3 position, Engine::Vec2 size,
                          float fontSize, Engine::Color color = {},
                          Engine::TextAlign align = Engine::TextAlign::Center);

// The small round close button at a panel's corner.
Engine::Button* AddCloseButton(Engine::SceneObject* panel, Engine::Vec3 position);

// A panel that covers the screen with a dimmed backdrop (it takes the clicks meant for what is below).
Engine::SceneObject* AddOverlay(Engine::SceneObject* canvas, std::string name, Engine::Vec2 panelSize);

}  // namespace Scenes::Fight
