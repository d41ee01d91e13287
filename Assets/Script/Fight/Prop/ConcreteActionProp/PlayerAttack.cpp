#include "Assets/Script/Fight/Prop/ConcreteActionProp/PlayerAttack.h"

#include <utility>

#include "Assets/Script/Fight/Player.h"
#include "Engine/Log.h"

namespace Script::Prop {

void PlayerAttack::Effect(PlayerAction action) {
  if (player) {
    player->Attack(std::move(action));
  } else {
    // Without the fighter there is no attack run to end the action.
    Engine::Log::Error(Describe() + ": no fighter is set; no attack, the turn passes");
    action.End();
  }
  DestroySelf();
}

}  // namespace Script::Prop
