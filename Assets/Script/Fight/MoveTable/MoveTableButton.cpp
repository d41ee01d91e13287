/*
 * Turns a click into a board move: it obtains the player's action first, then closes the panels
 * and passes the action and a drawn distance to the rucksack.
 */
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"

#include <utility>

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/Game.h"
#include "Engine/Widgets.h"

namespace Script::MoveTable {

void MoveTableButton::OnCreate() {
  Tool::CheckRequired("MoveTableButton", {{"rucksack", rucksack}});
  if (auto* button = GetComponent<Engine::Button>()) {
    button->AddListener(this, [this] { MoveTable(); });
  }
}

void MoveTableButton::MoveTable() {
  // A tap while an action or the enemy's round is under way starts nothing.
  PlayerAction action = rucksack->enemyBar->TryBeginPlayerAction("MoveTableButton");
  // Tested before anything is closed, so a refused tap leaves the panels as they are.
  if (!action) return;
  rucksack->HideUI();
  rucksack->HideGameEventUI();
  rucksack->MoveTurnTable(GetGame().Rand().Range(1, 6), std::move(action));
}

}  // namespace Script::MoveTable
