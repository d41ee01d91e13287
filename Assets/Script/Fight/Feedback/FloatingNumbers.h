// FloatingNumbers: what a stop or a hit did, shown where it happened for a moment: the damage and
// the heal over the enemy, the fighter's attribute gained or lost over the fighter, the money
// beside its counter, a changed enemy attack or countdown beside its number, "升级" over a slot
// that went up a level, and a burst with "击败！" where an enemy falls. It watches the numbers
// the rules keep and changes none of them. With nothing drawing the frames it does nothing.
// Money gained sounds a coin and counts up on the money label; a fallen enemy sounds its fall.
// With reduced motion (the settings) the floats stay where they appear and the burst is left out.
#pragma once
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"

namespace Script {
class Player;
class TextUI;
class EnemyBar;
class Enemy;
namespace MoveTable {
class Rucksack;
class SlotValue;
}  // namespace MoveTable
}  // namespace Script

namespace Script::Feedback {

class FloatingNumbers : public Engine::Component {
 public:
  static constexpr const char* BeatenText = "击败！";
  static constexpr const char* UpgradedText = "升级";

  // Set in the scene. The floats are made under this component's object, a canvas of its own
  // that draws over every panel.
  Engine::Ref<Player> player;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Vec3 moneyAt;   // canvas point under the money counter
  Engine::Picture burst;  // behind "击败！"
  // The reward panel: the moment an enemy falls is drawn behind it (over its dimming while it is
  // open), never over its entries. Without it the moment draws over everything.
  Engine::Ref<Engine::SceneObject> beatenBehind;
  float seconds = 0.9f;            // how long a float lasts
  float rise = 46;                 // canvas pixels it climbs meanwhile
  size_t most = 24;                // floats at once; a change beyond that goes unshown
  Engine::Ref<TextUI> moneyLabel;  // the money counter: a gain counts up on it
  float countSeconds = 0.45f;
  Engine::Ref<Engine::SoundSource> coinSound;
  Engine::Ref<Engine::SoundSource> killSound;

  // The floats now on screen, oldest first (their label texts).
  std::vector<std::string> Shown() const;

  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  // Nothing floats or counts; the watch follows what others change.
  bool AtRest() const override { return _floats.empty() && !_counting; }

 private:
  struct Float {
    Engine::Ref<Engine::SceneObject> object;
    Engine::Vec3 from;
    float age = 0;
    bool grows = false;
    bool still = false;  // reduced motion: it fades where it appeared
  };
  struct EnemyWatch {
    Engine::Ref<Enemy> enemy;
    bool present = false;  // an enemy was there when last looked at
    int hp = 0, attack = 0, timer = 0;
    Engine::Vec3 at;  // where it stood last, on the canvas
  };
  struct SlotWatch {
    Engine::Ref<MoveTable::SlotValue> value;
    int level = 0;
  };

  void Watch();
  void WatchEnemy();
  void WatchSlots();
  void Step(float deltaTime);
  void CountUp(float deltaTime);
  void Spawn(Engine::Vec3 at, const std::string& text, Engine::Color color, float size);
  void Beaten(Engine::Vec3 at);

  std::vector<Float> _floats;
  bool _known = false;
  int _money = 0;
  // The money label's count-up: from the value shown when the gain came to the money now.
  bool _counting = false;
  float _countAge = 0;
  int _countFrom = 0, _shownMoney = 0;
  int _attribute = 0;
  EnemyWatch _enemy;
  std::vector<SlotWatch> _slots;
};

}  // namespace Script::Feedback
