// Player: the fighter of the fight scene. Owns the attribute (attack power and life at once) and
// the run's money, plays the attack walk and applies the equipment and buff modifiers to every hit.
#pragma once
#include "Assets/Script/Fight/Buff/BuffType.h"
#include "Assets/Script/Fight/Enemy/PlayerAction.h"
#include "Assets/Script/Fight/Equip/EquipmentType.h"
#include "Assets/Script/Fight/Rules/CombatRules.h"
#include "Assets/Script/Fight/Rules/FighterStats.h"
#include "Assets/Script/Fight/Tool/AttackWalk.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"

namespace Script {

class EnemyBar;
class LevelMgr;
class OptionsUIMgr;
class TextUI;
namespace MoveTable {
class Rucksack;
namespace GameEvents {
class GameEventBar;
}
}  // namespace MoveTable
namespace Buff {
class BuffBar;
}
namespace Equip {
class EquipmentBar;
}

class Player : public Engine::Component {
 public:
  static constexpr float Speed = 100.0f;  // walking speed, world units per second
  static constexpr const char* MoveID = "isMoving";
  static constexpr const char* AttackID = "attack";
  static constexpr float AttackStopTime = 0.6f;  // seconds between the swing and the hit

  // The fighter of the fight scene made last on this thread, for callers outside the fight (tools, tests):
  // the game's own code finds its fighter through the scene's FightContext, so two games side
  // by side never read each other's.
  static thread_local Engine::Ref<Player> instance;

  bool animating = false;  // from Attack() until the walk back ends

  // Set in the scene.
  Engine::Ref<Engine::SceneObject> fighter;          // the body that walks; carries the Animator
  Engine::Ref<Engine::SceneObject> playerAttribute;  // label above the fighter; shown while standing
  Engine::Ref<TextUI> attributeText;
  Engine::Ref<TextUI> moneyText;
  Engine::Ref<LevelMgr> levelMgr;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<MoveTable::GameEvents::GameEventBar> gameEventBar;
  Engine::Ref<Engine::SoundSource> attackSound;
  Engine::Ref<Engine::SoundSource> moveSound;
  Engine::Ref<Engine::SoundSource> upgradeSound;
  Engine::Ref<Engine::VideoPlayer> upgradeVideo;
  Engine::Ref<Equip::EquipmentBar> equipmentBar;
  Engine::Ref<OptionsUIMgr> optionsUIMgr;
  Engine::Ref<Engine::SceneObject> playerAttackPosition;  // its x is where the fighter hits from

  Player();

  bool isRevive = false;  // the one revive of this fight scene has been used

  // The attribute as play changes it (hits, raises, events; not SetStatus): the board's attack
  // slots follow it.
  Engine::CallbackList<int> onAttributeChanged;
  // The fighter has fallen (once until a revive): the outcome panels take it from here.
  Engine::CallbackList<Player&> onDefeated;

  int Money() const { return _stats.Money(); }
  int Attribute() const { return _stats.Attribute(); }
  // The two numbers, below the pictures: what changes them announces it, and the fighter shows it.
  Rules::FighterStats& Stats() { return _stats; }

  // Sets both numbers and shows them; no board update and no defeat check.
  void SetStatus(int money, int attribute);
  // Money never drops below 0.
  void ChangeMoney(int value);
  // Any sign; the attack slots follow the new value, and 0 or below defeats the fighter.
  void ChangeAttribute(int value);
  // A raise from a board slot; ends `action` (the fighter's turn) whatever the value.
  void AddAttribute(int value, PlayerAction action);
  // The same outside a move: ends the action under way.
  void AddAttribute(int value);
  // Starts the attack walk on the next frame; the walk back ends `action`.
  void Attack(PlayerAction action);
  // The same from the scene's own order: outside any action the walk is an action of its own.
  void Attack();
  // The enemy's hit; value is the change of the attribute, -(enemy attack).
  void BeAttack(int value);
  // Back on the feet with half the current enemy's attack.
  void Revive();
  // Passes the turn to the enemy's round (an entry for the scene).
  void FinishAction();
  void UpgradeAnimationPlay();

  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  bool AtRest() const override { return _attackWalk.Still(); }

 private:
  void Hit();
  // The parameter of the equipment or buff of that kind; empty when the fighter has none.
  Rules::Modifier EquipmentParameter(Equip::EquipmentType type) const;
  Rules::Modifier BuffParameter(Buff::BuffType type) const;
  void HideVideo(Engine::VideoPlayer& videoPlayer);

  void Show();

  Rules::FighterStats _stats;
  bool _defeated = false;  // from a defeat until the revive
  Engine::Ref<Engine::Animator> _animator;
  // The attack run: _startAttack, _attacking, _returnMove and the pause timer _attackStopTime.
  Tool::AttackWalk _attackWalk{+1, Speed, MoveID, AttackID, AttackStopTime};
  Engine::Vec3 _playerAttackPosition;
  Engine::Vec3 _playerIdlePosition;
  PlayerAction _action;  // the walk's, from Attack() to the walk back
};

}  // namespace Script
