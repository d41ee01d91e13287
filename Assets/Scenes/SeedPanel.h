// The world select's seed and daily buttons, and the keypad a seed is typed on.
#pragma once
#include "Engine/Scene.h"

namespace Script::Select {
class SeedEntry;
}

namespace Scenes {

// The two buttons go under the selection (they hide with it); the keypad over the canvas.
Script::Select::SeedEntry* AddSeedEntry(Engine::SceneObject* canvas, Engine::SceneObject* selectionPanel);

}  // namespace Scenes
