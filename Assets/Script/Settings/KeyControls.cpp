#include "Assets/Script/Settings/KeyControls.h"

#include <algorithm>

#include "Engine/Game.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/Widgets.h"

namespace Script::Settings {

namespace {

// Canvas pixels the ring stands out around its entry, and where it draws: over every panel and
// the fight's floats, under a sponsored clip.
constexpr float kRingMargin = 8;
constexpr int kRingSortOrder = 20;

bool IsButton(const Engine::SceneObject& o) {
  const Engine::Button* b = o.GetComponent<Engine::Button>();
  return b && b->interactable;
}

// Every entry below `o`, in drawing order (a parent before its children).
void Collect(Engine::SceneObject& o, const KeyControls::FocusGroup& group, std::vector<Engine::SceneObject*>& out) {
  for (Engine::SceneObject* child : o.Children()) {
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    if (IsButton(*child) || (group.isEntry && group.isEntry(*child)))
      out.push_back(child);
    else
      Collect(*child, group, out);
  }
}

}  // namespace

Engine::SceneObject* KeyControls::Target::Resolve() const {
  Engine::SceneObject* o = object.Get();
  if (!o) return nullptr;
  if (child >= 0) {
    std::vector<Engine::SceneObject*> children = o->Children();
    if (static_cast<size_t>(child) >= children.size()) return nullptr;
    o = children[static_cast<size_t>(child)];
  }
  return path.empty() ? o : o->Find(path);
}

void KeyControls::OnCreate() {
  GetGame().AddKeyListener(this, [this](Engine::Key key) {
    if (IsActive()) OnKey(key);
  });
  if (!focusPicture) return;
  Engine::SceneObject* canvas = GetScene().CreateObject("FocusRing", nullptr, Engine::Space::Canvas);
  canvas->sortOrder = kRingSortOrder;
  Engine::SceneObject* ring = canvas->CreateChild("Ring");
  ring->AddComponent<Engine::Image>()->picture = focusPicture;
  ring->SetActive(false);
  _ring = ring;
}

std::vector<Engine::SceneObject*> KeyControls::Entries() const {
  Engine::Game& game = const_cast<KeyControls*>(this)->GetGame();
  for (const FocusGroup& group : focusGroups) {
    Engine::SceneObject* panel = group.panel.Resolve();
    if (!panel || !panel->ActiveInHierarchy()) continue;
    std::vector<Engine::SceneObject*> found;
    if (group.entries.empty()) {
      Collect(*panel, group, found);
    } else {
      for (const Target& t : group.entries)
        if (Engine::SceneObject* o = t.Resolve()) found.push_back(o);
    }
    std::erase_if(found, [&game](Engine::SceneObject* o) { return !game.CanTap(*o); });
    if (!found.empty()) return found;
  }
  return {};
}

Engine::SceneObject* KeyControls::Focused() const {
  Engine::SceneObject* f = _focused.Get();
  if (!f) return nullptr;
  std::vector<Engine::SceneObject*> entries = Entries();
  return std::find(entries.begin(), entries.end(), f) != entries.end() ? f : nullptr;
}

bool KeyControls::Tap(const Target& target) {
  Engine::SceneObject* o = target.Resolve();
  return o && GetGame().Tap(*o);
}

void KeyControls::MoveFocus(int step) {
  std::vector<Engine::SceneObject*> entries = Entries();
  if (entries.empty()) return;
  auto at = std::find(entries.begin(), entries.end(), _focused.Get());
  const int n = static_cast<int>(entries.size());
  int index = 0;
  // The first arrow puts the ring on the panel's first entry (the last, going back).
  if (at == entries.end())
    index = step > 0 ? 0 : n - 1;
  else
    index = ((static_cast<int>(at - entries.begin()) + step) % n + n) % n;
  _focused = entries[static_cast<size_t>(index)];
  PlaceRing();
}

void KeyControls::OnKey(Engine::Key key) {
  const bool arrow =
      key == Engine::Key::Up || key == Engine::Key::Down || key == Engine::Key::Left || key == Engine::Key::Right;
  const bool press = key == Engine::Key::Enter || key == Engine::Key::Space;
  if (press) {
    if (Engine::SceneObject* f = Focused()) {
      GetGame().Tap(*f);
      return;
    }
  }
  if (key == Engine::Key::Escape) {
    for (const Target& close : closeButtons)
      if (Tap(close)) return;
    Tap(settingsButton);
    return;
  }
  // An arrow that is a button's own key (the world select's paging) taps it while it is reached,
  // unless the ring is out: then the arrows are the ring's.
  if (!(arrow && Focused()))
    for (const Binding& b : taps)
      if (b.key == key && Tap(b.target)) return;
  if (arrow) MoveFocus(key == Engine::Key::Up || key == Engine::Key::Left ? -1 : 1);
  // Enter with nothing to take it shows where the arrows start.
  if (press) MoveFocus(1);
}

void KeyControls::OnUpdate(float) {
  // A finger or the mouse held on something: the player has gone back to the pointer. (A key's
  // tap is pressed and released within its frame, so it is never held here.)
  if (_focused && GetGame().PressTarget()) _focused = nullptr;
  PlaceRing();
}

void KeyControls::PlaceRing() {
  Engine::SceneObject* ring = _ring.Get();
  if (!ring || (!_focused && !ring->ActiveSelf())) return;  // no arrow used: nothing to follow
  Engine::SceneObject* f = Focused();
  if (!f) {
    _focused = nullptr;  // its panel closed or covered: the next arrow starts afresh
    ring->SetActive(false);
    return;
  }
  const Engine::Viewport& view = GetGame().GetViewport();
  const float scale = view.Scale() > 0 ? view.Scale() : 1;
  const Engine::Rect r = GetGame().WindowRectOf(*f);
  const Engine::Vec2 offset = view.Offset();
  ring->localPosition = {(r.x + r.w / 2 - offset.x) / scale, (r.y + r.h / 2 - offset.y) / scale, 0};
  ring->size = {r.w / scale + 2 * kRingMargin, r.h / scale + 2 * kRingMargin};
  ring->SetActive(true);
}

}  // namespace Script::Settings
