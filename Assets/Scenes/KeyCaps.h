// The keys of the buttons, as the desktop game shows them: a small key cap on each button that has
// a key of its own, and the screen's keyboard bound to them (Script::Settings::KeyControls).
#pragma once
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Keys.h"
#include "Engine/Scene.h"

namespace Script::Settings {
class KeyControls;
}

namespace Scenes {

struct SettingsPanel;

// Where a cap sits: in the button's top right corner inside it; beside a small button, on its left
// (a panel's round close in its top right corner); under it.
enum class CapPlace { Inside, Left, Below };
// The cap ("U", "Esc", "Space") on a button. None in the browser, where a phone has no keys.
// Answers the cap's object (null in the browser).
Engine::SceneObject* AddKeyCap(Engine::SceneObject* button, const std::string& cap, CapPlace place = CapPlace::Inside);
// `key` taps the object at `path` below `root` (when a tap reaches it), and the cap shows on it.
void BindKey(Script::Settings::KeyControls& keys, Engine::Key key, Engine::SceneObject* root, const std::string& path,
             const std::string& cap, CapPlace place = CapPlace::Inside);
// Escape closes the panel of that close button (the first of the closes a tap reaches).
void BindClose(Script::Settings::KeyControls& keys, Engine::SceneObject* root, const std::string& path,
               CapPlace place = CapPlace::Inside);

// The caps of the entries a panel lays out at run time (the reward's entries, the shop's offers,
// the equipment rows): entry i of the object it sits on gets caps[i] on the object at `path`
// below it (the entry itself for an empty path), once the entry is there.
class EntryKeyCaps : public Engine::Component {
 public:
  struct Row {
    std::string path;
    std::vector<std::string> caps;
    std::string onlyWith;  // when set, only entries with a child of this name (one kind of entry)
  };
  std::vector<Row> rows;
  void OnUpdate(float deltaTime) override;
  // Follows the entries as the panel makes them.
  bool AtRest() const override { return true; }
};

// `keys[i]` taps the object at `path` below entry i of `entries` (with its cap); answers the
// component that puts the caps on.
EntryKeyCaps* BindEntryKeys(Script::Settings::KeyControls& keys, Engine::SceneObject* entries, const std::string& path,
                            const std::vector<Engine::Key>& keyList, const std::vector<std::string>& caps,
                            const std::string& onlyWith = {});

// The settings panel's and the quit question's keys: Escape closes each, Y says yes to quitting,
// and the arrows move between their buttons.
void AddSettingsPanelKeys(const SettingsPanel& settings, Engine::SceneObject* canvas);

}  // namespace Scenes
