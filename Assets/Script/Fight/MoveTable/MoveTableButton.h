// MoveTableButton: the move button. Its click starts the player's action (refused while one or the
// enemy's round is under way), closes the board's panels and asks for a move of 1 to 5 slots. It
// binds itself to the Button on its object at creation.
#pragma once
#include "Engine/Component.h"

namespace Script::MoveTable {

class Rucksack;

class MoveTableButton : public Engine::Component {
 public:
  Engine::Ref<Rucksack> rucksack;

  void MoveTable();

  void OnCreate() override;
};

}  // namespace Script::MoveTable
