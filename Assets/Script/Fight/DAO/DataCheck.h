// The data check behind `ringfight --check-data`: loads every record and template.
#pragma once
#include <cstddef>
#include <string>

#include "Engine/Assets.h"

namespace Engine {
class Game;
}

namespace Script::DAO {

// The records and templates of that game's assets (templates are built once, in a scene of it
// that never starts). Prints the first problem to stderr and answers 1; answers 0 when all data loads.
int CheckAllData(Engine::Game& game);
// The same check, quiet: the first problem, or empty when all data loads (`records` counts them).
std::string FindDataProblem(Engine::Game& game, size_t* records = nullptr);

}  // namespace Script::DAO
