// FightGuide: the few pages a first-time player reads on the fight screen (the attribute is attack
// and life at once, the enemy strikes when its countdown ends, a long press explains). It opens by
// itself at the start of a fight until the player has read it to its end once, and on demand
// whenever asked (Show). It never holds the turn: the board and the move button stay in reach,
// and a move started while it is open puts it away for this fight, unread.
#pragma once
#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"

namespace Script {
class EnemyBar;
}

namespace Script::Guide {

class FightGuide : public Engine::Component {
 public:
  // The store key that remembers a guide read to its end. Ours alone: a dotted name, which no
  // key of the save's run record or progress has.
  static constexpr const char* SeenKey = "Guide.FirstFight";

  // Set in the scene.
  std::vector<Engine::Ref<Engine::SceneObject>> pages;  // shown one at a time, in order
  Engine::Ref<EnemyBar> enemyBar;                       // a move started puts the guide away

  // Opens the guide at its first page, read before or not.
  void Show();
  // The next page; after the last one the guide closes as read.
  void Next();
  // Closes the guide and remembers it as read.
  void Close();
  bool IsShown() const { return _page >= 0; }
  int Page() const { return _page; }  // -1 while closed
  // Whether the player has read the guide to its end (in this game or an earlier one).
  static bool Seen(Engine::Game& game);

  void OnCreate() override;
  void OnStart() override;
  // A tap on a page (a picture that takes the pointer) turns to the next one.
  bool OnPointerPressed(const Engine::PointerEvent&) override { return IsShown(); }
  bool OnPointerClicked(const Engine::PointerEvent&) override;

 private:
  void ShowPage(int page);

  int _page = -1;
};

}  // namespace Script::Guide
