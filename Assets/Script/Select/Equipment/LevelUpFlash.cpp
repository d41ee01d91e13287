/*
 * Compares each equipment row's level with the one remembered from the frame before and, on a
 * rise, plays a sound and lays a fading light over the row. OnUpdate detects, fades and removes;
 * Light starts or restarts a flash. Levels are polled, so the upgrade code makes no call here.
 */
#include "Assets/Script/Select/Equipment/LevelUpFlash.h"

#include <algorithm>

#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"
#include "Engine/Game.h"
#include "Engine/Scene.h"

namespace Script::Select {

namespace {
const Engine::Color kLight = Engine::Color::FromBytes(255, 222, 120);
constexpr float kStrongest = 0.55f;
}  // namespace

void LevelUpFlash::OnStart() {
  // The base's per-frame callback tells the frame loop to pass this component over.
  if (!GetGame().Draws()) Component::OnUpdate(0);
}

void LevelUpFlash::OnUpdate(float deltaTime) {
  if (!upgradeBar) return;
  const auto& items = upgradeBar->Items();
  if (_rows.size() != items.size()) {
    // The rows were (re)made: learn their levels first.
    _rows.assign(items.size(), {});
    // Saved levels are the starting point, not a rise, so newly made rows do not flash.
    for (size_t i = 0; i < items.size(); ++i)
      if (EquipmentItem* item = items[i].Get()) _rows[i] = {item, item->NowLevel()};
    return;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    Row& row = _rows[i];
    auto* item = items[i].Get();
    if (!item) continue;
    if (row.item.Get() != item) row = {item, item->NowLevel()};
    if (item->NowLevel() > row.level) Light(row);
    row.level = item->NowLevel();
    if (Engine::Image* flash = row.flash.Get()) {
      row.age += deltaTime;
      // With seconds at 0.6, an age of 0.3 gives t = 0.5 and an alpha of 0.275. The cap at 1 keeps
      // a long frame from turning the alpha negative.
      const float t = std::min(row.age / seconds, 1.0f);
      flash->color.a = kStrongest * (1 - t);
      if (t >= 1) {
        GetScene().Destroy(&flash->Object());
        row.flash = nullptr;
      }
    }
  }
}

void LevelUpFlash::Light(Row& row) {
  if (buySound) buySound->Play();
  row.age = 0;
  if (row.flash) return;  // lit already: it starts again
  Engine::SceneObject& at = row.item->Object();
  Engine::SceneObject* o = at.CreateChild(FlashName);
  o->size = at.size;
  auto* image = o->AddComponent<Engine::Image>();
  image->solidWhenEmpty = true;
  image->color = kLight;
  image->color.a = kStrongest;
  row.flash = image;
}

}  // namespace Script::Select
