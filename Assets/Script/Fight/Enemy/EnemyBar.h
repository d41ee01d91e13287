// EnemyBar: the enemy side of the fight. Holds the current enemy, creates and places each new one,
// takes the turn from the fighter (the enemy's round), passes hits on, and shows or hides the
// controls of the fighter's turn. It also keeps the turn's phase, so that one action leads to one
// enemy's round and a tap never starts a second action while one is under way.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Enemy/PlayerAction.h"
#include "Assets/Script/Fight/Enemy/TurnState.h"
#include "Assets/Script/Fight/LocalData/EnemyData.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"

namespace Script {

class Player;
class LevelMgr;
class Enemy;
class EnemyFactory;
namespace MoveTable {
class Rucksack;
class MoveTableButton;
}  // namespace MoveTable
namespace Buff {
class BuffBar;
}
namespace Equip {
class EquipmentBar;
}
namespace Prop {
class ActionPropBar;
}

class EnemyBar : public Engine::Component {
 public:
  static constexpr const char* TopName = "Top";
  static constexpr const char* BottomName = "Bottom";

  // Set in the scene.
  Engine::Ref<Player> player;
  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<Equip::EquipmentBar> equipmentBar;
  Engine::Ref<Engine::SceneObject> enemyPosition;        // each enemy's "Bottom" marker lands here
  Engine::Ref<Engine::SceneObject> enemyAttackPosition;  // its x is where enemies hit from
  Engine::Ref<LevelMgr> levelMgr;
  Engine::Ref<MoveTable::MoveTableButton> moveTableButton;
  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  Engine::Ref<Engine::SoundSource> attackSound;
  Engine::Ref<Engine::SoundSource> moveSound;

  EnemyBar();
  ~EnemyBar() override;

  // Creates the enemy of that record and level (attack seeded by the fighter's attribute) and places it.
  void CreateEnemy(const std::shared_ptr<const Data::EnemyData>& enemyData, int nowLevel);
  void SetPreviousEnemyAttribute(int value);
  int PreviousEnemyAttribute() const;
  // The standing enemy goes without a word (no reward): a run taken up again at its reward
  // panel, whose enemy had fallen already.
  void TakeAwayFallenEnemy();
  // The current enemy; null when there is none.
  Enemy* GetEnemy();
  // Every fighter action ends here: the enemy's count goes down, maybe it attacks, buffs count down.
  // Refused (one log line) while an enemy's round is already under way: one action, one round.
  // In the player's input it is a turn passed without an action (Player.FinishAction).
  // The game's own code reaches it only by ending a PlayerAction.
  void EnemyStartRound();
  void EnemyEndRound();
  // Gives the turn back to the player (the phase becomes PlayerInput).
  void ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
  // An action starts: called as the marker starts moving and when a prop is used.
  void HideMoveTableButtonAndActionPropBar();
  // value is the change of the enemy's health (negative for damage); answers the damage taken.
  int EnemyBeAttack(int value);
  void AddEnemyAttackTime(int value);
  // Destroys the current enemy's figure at once, then hands over to the level's reward.
  void Delete();
  bool IsEnemyDie();

  // ---- The turn's phase ----
  // Contract for whoever starts or ends a part of the turn:
  // - A player's tap that starts an action (the move button, a prop) calls TryBeginPlayerAction
  //   and runs the action only when it gives one; that PlayerAction travels with the action's work
  //   and ending it is the action's one EnemyStartRound (at once, after the fighter's walk, or
  //   when the shop closes). An empty one means the tap has been logged as refused and must do
  //   nothing at all.
  // - An action that spans several enemy rounds (ThreeRandomDice's rolls) holds the turn with a
  //   TurnHold taken right after its TryBeginPlayerAction: between its rounds the controls may
  //   show, yet every tap is refused until the hold ends. The older form, HoldTurn(holder, who)
  //   with ReleaseTurn, holds it until released or until the holder is destroyed.
  // - The level flow runs what must wait for the fighter's action (the reward panel after a kill
  //   inside a hit) through AfterAction. After NextLevel it gives the controls back with
  //   ShowMoveTableButtonAndActionPropBarAndSlotValueUI, so the fighter moves first.
  TurnPhase Phase() const;
  PlayerAction TryBeginPlayerAction(const char* who);
  // The action under way, for the entries the scene calls with no action in hand (Player.Attack,
  // Player.AddAttribute, Player.FinishAction, a slot value's StopEffect() ...): ending it is a
  // plain EnemyStartRound, and dropping it ends nothing.
  PlayerAction ActionUnderWay(const char* who);
  TurnHold HoldTurn(const char* who);
  void HoldTurn(const Engine::Trackable* holder, const char* who);
  void ReleaseTurn(const Engine::Trackable* holder);
  // Runs `then` once no action is under way: at once if none is, else right after the action's
  // EnemyStartRound. Dropped if `owner` is destroyed first.
  void AfterAction(const Engine::Trackable* owner, std::function<void()> then);
  // The controls of the fighter's turn come back (true) or go (false). The board answers first
  // (it ends the landing's effect and opens the panel of the value under the marker), then the
  // move button and the prop bar show or hide.
  Engine::CallbackList<bool> onControlsShown;
  // The current enemy has been removed (Delete): the level flow hands out the reward.
  Engine::CallbackList<> onEnemyRemoved;
  // Called with (from, to) at every change of phase (a holder that is destroyed lets go silently).
  Engine::CallbackList<TurnPhase, TurnPhase> onPhaseChanged;

  void OnCreate() override;

 private:
  void PlaceEnemy(Enemy& enemy);
  void RunAfterAction();
  friend class PlayerAction;
  friend class TurnHold;
  // Action `serial` has begun and its round has not yet started.
  bool ActionOpen(unsigned serial) const { return _turn.Open(serial); }
  bool Hold(std::shared_ptr<Engine::LifeToken> token, const std::string& who);
  void Release(const std::shared_ptr<Engine::LifeToken>& token);
  PlayerAction NextHeldAction(const std::shared_ptr<Engine::LifeToken>& token, const std::string& who);

  struct Pending {
    bool hasOwner = false;
    std::shared_ptr<Engine::LifeToken> owner;
    std::function<void()> then;
  };

  Engine::Ref<Enemy> _enemy;
  std::unique_ptr<EnemyFactory> _factory;
  TurnState _turn;  // the phase, the hold and the actions' serials
  std::vector<Pending> _afterAction;
};

}  // namespace Script
