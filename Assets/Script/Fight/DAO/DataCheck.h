// The data check behind `ringfight --check-data`: loads every record, template and picture.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Engine {
class Game;
}

namespace Script::DAO {

// The records, templates and pictures of that game's assets (templates are built once, in a
// scene of it that never starts). Prints every problem to stderr, each with its file (under the
// Assets folder) and the field's place ("photo[2]"), and answers 1; answers 0 when all data loads.
int CheckAllData(Engine::Game& game);
// The same check, quiet: every problem, in the order found; none when all data loads (`records`
// counts the records).
std::vector<std::string> FindDataProblems(Engine::Game& game, size_t* records = nullptr);
// The first of them, or empty.
std::string FindDataProblem(Engine::Game& game, size_t* records = nullptr);

}  // namespace Script::DAO
