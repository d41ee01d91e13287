// KeyControls: the keyboard of a screen. A key taps a button exactly as a finger would (so the
// turn, the panels over it and every rule decide what the tap does, and a button that a panel
// covers or that is hidden is not reached): Space or Enter the screen's main button, 1 to 6 the
// prop slots. Escape closes the panel on top (it taps that panel's close button, the first of
// closeButtons a tap reaches) or, with none open, opens the settings.
#pragma once
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Keys.h"
#include "Engine/Ref.h"

namespace Script::Settings {

class KeyControls : public Engine::Component {
 public:
  // An object, or the object at `path` below it when the key goes down (for what is made at
  // run time, such as the prop slots).
  struct Target {
    Engine::Ref<Engine::SceneObject> object;
    std::string path;
    Engine::SceneObject* Resolve() const;
  };
  struct Binding {
    Engine::Key key;
    Target target;
  };

  std::vector<Binding> taps;
  std::vector<Target> closeButtons;  // the close of each panel, topmost first
  Target settingsButton;

  void OnCreate() override;
  // What a key does (the game calls it for every key going down).
  void OnKey(Engine::Key key);

 private:
  bool Tap(const Target& target);
};

}  // namespace Script::Settings
