// KeyControls: the keyboard (and game controller) of a screen. A key taps a button exactly as a
// finger would (so the turn, the panels over it and every rule decide what the tap does, and a
// button that a panel covers or that is hidden is not reached): each button's own key, Space or
// Enter the screen's main button, 1 to 6 the prop slots. Escape closes the panel on top (it taps
// that panel's close button, the first of closeButtons a tap reaches) or, with none open, opens
// the settings.
// The arrow keys (a controller's D-pad) move a ring between the entries of the panel on top, the
// first of focusGroups that has an entry a tap reaches; Enter or Space (a controller's A) then
// taps the entry in the ring. With no ring yet, an Enter that no button takes puts it on the
// panel's first entry. The ring goes when its panel closes or is covered, or when the pointer is
// held on something.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Keys.h"
#include "Engine/Ref.h"

namespace Script::Settings {

class KeyControls : public Engine::Component {
 public:
  // An object, or the object at `path` below it when the key goes down (for what is made at
  // run time, such as the prop slots); with `child` >= 0, below that child of the object (the
  // entries a panel lays out, which share one name).
  struct Target {
    Engine::Ref<Engine::SceneObject> object;
    std::string path;
    int child = -1;
    Engine::SceneObject* Resolve() const;
  };
  struct Binding {
    Engine::Key key;
    Target target;
  };
  // A panel's entries for the arrow keys: the listed ones, in order, or with none listed every
  // button below the panel (and whatever `isEntry` also takes), in the order they are drawn.
  struct FocusGroup {
    Target panel;
    std::vector<Target> entries;
    std::function<bool(const Engine::SceneObject&)> isEntry;
  };

  std::vector<Binding> taps;
  std::vector<Target> closeButtons;  // the close of each panel, topmost first
  Target settingsButton;
  std::vector<FocusGroup> focusGroups;  // topmost first
  Engine::Picture focusPicture;         // the ring around the entry the arrows are on

  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  // The ring follows the focus and the input, which only input moves.
  bool AtRest() const override { return true; }
  // What a key does (the game calls it for every key going down).
  void OnKey(Engine::Key key);

  // The entry the ring is on, if it is on one that a tap reaches.
  Engine::SceneObject* Focused() const;
  // The entries the arrows move between now (those of the panel on top that a tap reaches).
  std::vector<Engine::SceneObject*> Entries() const;

 private:
  bool Tap(const Target& target);
  void MoveFocus(int step);
  void PlaceRing();

  Engine::Ref<Engine::SceneObject> _focused;
  Engine::Ref<Engine::SceneObject> _ring;
};

}  // namespace Script::Settings
