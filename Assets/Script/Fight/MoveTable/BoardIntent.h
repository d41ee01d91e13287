// BoardIntent: what the board tells before a move. Each slot value that has levels shows its level
// as a number on a badge under its icon. Small arrows between the ring's cells show the
// way the marker walks, and while the player's turn waits (the move button shows) the slots 1 to 5
// steps ahead carry a mark with their count, unless the settings turn the marks off. It draws over
// the board, takes no taps and changes nothing of the rules.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"

namespace Script::MoveTable {

class Rucksack;

class BoardIntent : public Engine::Component {
 public:
  static constexpr int Reach = 5;  // the farthest a roll of the move button goes

  Engine::Ref<Rucksack> rucksack;
  Engine::Ref<Engine::SceneObject> moveButton;  // shown: the player's turn waits
  // The arrow pictures by the way they point: right, left, down, up (canvas y runs down).
  Engine::Picture arrowRight, arrowLeft, arrowDown, arrowUp;
  Engine::Picture landing;     // the mark of a reachable slot
  Engine::Picture levelBadge;  // what a level is written on

  // The level shown under ring position p ("" where none shows).
  std::string LevelShown(int position) const;

  // The ring positions marked now, nearest first (empty while no mark shows).
  std::vector<int> Marked() const;

  void OnUpdate(float deltaTime) override;
  // It lays out what the board and the settings hold, once they have changed.
  bool AtRest() const override { return true; }

 private:
  void Build();
  void Place();

  bool _built = false;
  std::vector<intptr_t> _seen;   // this frame's, compared with _shown
  std::vector<intptr_t> _shown;  // what the last Place laid out for: the marks' start, the values and levels
  std::vector<Engine::Ref<Engine::SceneObject>> _arrows;  // between ring position p and p + 1
  std::vector<Engine::Ref<Engine::SceneObject>> _levels;  // by ring position
  std::vector<Engine::Ref<Engine::SceneObject>> _marks;   // 1 to 5 steps ahead
  int _markedFrom = -1;                                   // the marker's position when marked
};

}  // namespace Script::MoveTable
