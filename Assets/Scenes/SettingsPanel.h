// The settings panel (music, effects, speed, language, quit) and the quit question, as the select
// screen and the fight both show them, and the select screen's way to them and its keys.
#pragma once
#include <string>

#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Script::Settings {
class KeyControls;
class QuitQuestion;
class SettingsUI;
}  // namespace Script::Settings

namespace Scenes {

struct SettingsPanel {
  Script::Settings::SettingsUI* ui = nullptr;
  Script::Settings::QuitQuestion* quit = nullptr;
  Script::Settings::KeyControls* keys = nullptr;  // the screen's keyboard, with the panel's closes in it
  Engine::SceneObject* panel = nullptr;
  Engine::Button* close = nullptr;        // closes the settings panel
  Engine::Button* quitCancel = nullptr;   // the question's "no"
  Engine::Button* guideButton = nullptr;  // the fight's guide again (hidden where there is none)
};

// The settings panel and the quit question over everything `canvas` holds so far, and the
// screen's keyboard (its own buttons are added by the caller). Both start hidden.
SettingsPanel BuildSettingsPanel(Engine::SceneObject* canvas);
// The round button with the gear that opens the panel.
Engine::Button* AddSettingsButton(Engine::SceneObject* parent, std::string name, Engine::Vec3 position,
                                  const SettingsPanel& settings);

// The select screen's settings: the panel over what the canvas holds, its button at the top left
// under the equipment screen, and Space or Enter to enter the world.
void AddSelectSettings(Engine::SceneObject* canvas);

}  // namespace Scenes
