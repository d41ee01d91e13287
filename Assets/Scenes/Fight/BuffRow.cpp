/*
 * Makes the buff bar's object under the canvas, with a grid layout for the icons and the BuffBar
 * component that holds their template. The returned BuffRow passes that component on to the other
 * builders.
 */
#include "Assets/Scenes/Fight/BuffRow.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Engine/Widgets.h"

namespace Scenes::Fight {

BuffRow BuildBuffRow(FightBuild& b) {
  Engine::SceneObject* row = b.canvas->CreateChild("BuffBar");
  row->localPosition = {36, kBuffRowY, 0};
  auto* layout = row->AddComponent<Engine::GridLayout>();
  // No column count, unlike the board's seven: the icons stay in one row.
  layout->columns = 0;
  layout->cellSize = {kBuffSize, kBuffSize};
  layout->spacing = {26, 0};  // room for each icon's count beside it
  BuffRow buffs;
  buffs.buffBar = row->AddComponent<Script::Buff::BuffBar>();
  buffs.buffBar->buffTemplate = b.assets.FindTemplate(kBuffTemplatePath);

  return buffs;
}

}  // namespace Scenes::Fight
