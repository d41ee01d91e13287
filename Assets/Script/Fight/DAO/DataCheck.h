// The data check behind `ringfight --check-data`: loads every record and template.
#pragma once
#include <cstddef>
#include <string>

#include "Engine/Assets.h"

namespace Script::DAO {

// Prints the first problem to stderr and answers 1; answers 0 when all data loads.
int CheckAllData(Engine::AssetStore& assets);
// The same check, quiet: the first problem, or empty when all data loads (`records` counts them).
std::string FindDataProblem(Engine::AssetStore& assets, size_t* records = nullptr);

}  // namespace Script::DAO
