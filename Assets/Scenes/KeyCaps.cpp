/*
 * Puts key caps on buttons and registers the same keys with KeyControls, so one call covers both
 * what a button shows and what the keyboard does. BindKey and BindClose serve buttons that already
 * exist. BindEntryKeys registers its taps by entry index and leaves the caps to EntryKeyCaps,
 * which looks through the entries on each update. Under Emscripten no caps are made, but the keys
 * are still registered.
 */
#include "Assets/Scenes/KeyCaps.h"

#include <algorithm>

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/SettingsPanel.h"
#include "Assets/Script/Settings/KeyControls.h"
#include "Engine/SceneObject.h"

namespace Scenes {

#ifndef __EMSCRIPTEN__
namespace {

const Engine::Color kCapText = Engine::Color::FromBytes(28, 34, 58);
constexpr float kCapHeight = 22;
constexpr float kSmallButton = 80;  // narrower than this, the cap sits over a corner, not inside

}  // namespace
#endif

Engine::SceneObject* AddKeyCap(Engine::SceneObject* button, const std::string& cap, CapPlace place) {
#ifdef __EMSCRIPTEN__
  (void)button;
  (void)cap;
  (void)place;
  return nullptr;
#else
  if (!button || cap.empty()) return nullptr;
  // A button has one cap: a second call returns the first with its old text and place, even if it
  // asks for others.
  if (Engine::SceneObject* old = button->Find("KeyCap")) return old;
  // Wide enough for "Space"; a letter or a digit gets a square-ish cap.
  const float width = std::max(26.0f, 12.0f + 9.0f * static_cast<float>(cap.size()));
  // Positions count from the button's centre, with y growing downward. On a 100 by 50 button, "U"
  // gets a width of max(26, 21) = 26 and its centre at (31, -10), inside the top right corner.
  const Engine::Vec2 size = button->size;
  Engine::Vec3 at{size.x / 2 - width / 2 - 6, -size.y / 2 + kCapHeight / 2 + 4, 0};
  if (place == CapPlace::Left)
    at = {-size.x / 2 - width / 2 - 2, 0, 0};
  else if (place == CapPlace::Below)
    at = {0, size.y / 2 + kCapHeight / 2 + 2, 0};
  else if (size.x < kSmallButton)
    at = {-size.x / 2, size.y / 2 - 4, 0};  // over the bottom left corner of a small button
  Engine::Image* key = AddImage(button, "KeyCap", "Art/UI/keycap.svg", at, {width, kCapHeight});
  AddLabel(&key->Object(), "KeyText", cap, {0, -1, 0}, {width - 4, kCapHeight - 2}, 15, kCapText);
  return &key->Object();
#endif
}

void BindKey(Script::Settings::KeyControls& keys, Engine::Key key, Engine::SceneObject* root, const std::string& path,
             const std::string& cap, CapPlace place) {
  // The tap stores root and path, not the object found, so it is registered even if the path leads
  // nowhere yet. The cap is looked up now, and a missing button simply gets none.
  keys.taps.push_back({key, {root, path}});
  AddKeyCap(path.empty() ? root : root->Find(path), cap, place);
}

void BindClose(Script::Settings::KeyControls& keys, Engine::SceneObject* root, const std::string& path,
               CapPlace place) {
  keys.closeButtons.push_back({root, path});
  AddKeyCap(path.empty() ? root : root->Find(path), "Esc", place);
}

void EntryKeyCaps::OnUpdate(float) {
#ifndef __EMSCRIPTEN__
  std::vector<Engine::SceneObject*> entries = Object().Children();
  for (size_t i = 0; i < entries.size(); ++i) {
    // A destroyed entry is skipped but still counts in i, so the entries after it keep their index
    // until it leaves the list.
    if (entries[i]->IsDestroyed()) continue;
    for (const Row& row : rows) {
      if (i >= row.caps.size() || (!row.onlyWith.empty() && !entries[i]->Find(row.onlyWith))) continue;
      Engine::SceneObject* target = row.path.empty() ? entries[i] : entries[i]->Find(row.path);
      if (!target) continue;
      Engine::SceneObject* cap = target->Find("KeyCap");
      if (!cap) cap = AddKeyCap(target, row.caps[i]);
      // Over what the entry gets later (the prop a slot takes).
      const int last = static_cast<int>(target->ChildCount()) - 1;
      // The count includes a cap just added: with three children the last index is 2. A cap
      // already there is not moved again.
      if (cap && cap->SiblingIndex() != last) cap->SetSiblingIndex(last);
    }
  }
#endif
}

EntryKeyCaps* BindEntryKeys(Script::Settings::KeyControls& keys, Engine::SceneObject* entries, const std::string& path,
                            const std::vector<Engine::Key>& keyList, const std::vector<std::string>& caps,
                            const std::string& onlyWith) {
  for (size_t i = 0; i < keyList.size(); ++i) keys.taps.push_back({keyList[i], {entries, path, static_cast<int>(i)}});
  // One component serves all calls for the same entries object; each call adds a row, so several
  // paths or kinds of entry can have their own caps.
  auto* component = entries->GetComponent<EntryKeyCaps>();
  if (!component) component = entries->AddComponent<EntryKeyCaps>();
  component->rows.push_back({path, caps, onlyWith});
  return component;
}

void AddSettingsPanelKeys(const SettingsPanel& settings, Engine::SceneObject* canvas) {
  Script::Settings::KeyControls& keys = *settings.keys;
  keys.focusPicture = PictureAt(*canvas, "Art/UI/focus.svg");
  // The question lies over the panel: its buttons first.
  keys.focusGroups.push_back({{canvas, "QuitQuestion"}, {}, {}});
  keys.focusGroups.push_back({{settings.panel, {}}, {}, {}});
  BindKey(keys, Engine::Key::Y, canvas, "QuitQuestion/QuitButton", "Y");
  // These two calls add caps alone; no close is registered for Escape here.
  AddKeyCap(&settings.quitCancel->Object(), "Esc");
  AddKeyCap(&settings.close->Object(), "Esc", CapPlace::Left);
}

}  // namespace Scenes
