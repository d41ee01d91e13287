/*
 * Turns key presses into taps on buttons: the listener registered in OnCreate hands keys to OnKey
 * while the component is active, and targets are resolved anew at each press.
 */
#include "Assets/Script/Settings/KeyControls.h"

#include "Engine/Game.h"
#include "Engine/SceneObject.h"

namespace Script::Settings {

Engine::SceneObject* KeyControls::Target::Resolve() const {
  Engine::SceneObject* o = object.Get();
  if (!o || path.empty()) return o;
  return o->Find(path);
}

void KeyControls::OnCreate() {
  GetGame().AddKeyListener(this, [this](Engine::Key key) {
    if (IsActive()) OnKey(key);
  });
}

bool KeyControls::Tap(const Target& target) {
  Engine::SceneObject* o = target.Resolve();
  return o && GetGame().Tap(*o);
}

void KeyControls::OnKey(Engine::Key key) {
  if (key == Engine::Key::Escape) {
    for (const Target& close : closeButtons)
      if (Tap(close)) return;
    Tap(settingsButton);
    return;
  }
  // A failed tap moves on to the next binding, so several targets can share one key.
  for (const Binding& b : taps)
    if (b.key == key && Tap(b.target)) return;
}

}  // namespace Script::Settings
