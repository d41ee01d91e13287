#include "Assets/Script/Fight/Prop/ConcreteActionProp/PlayerAttack.h"

#include "Assets/Script/Fight/Player.h"
#include "Engine/Log.h"

namespace Script::Prop {

void PlayerAttack::Effect() {
  if (player) {
    player->Attack();
  } else {
    // Without the fighter there is no attack run to end the action.
    Engine::Log::Error(Describe() + ": no fighter is set; no attack, the turn passes");
    EnemyStartRound();
  }
  DestroySelf();
}

}  // namespace Script::Prop
