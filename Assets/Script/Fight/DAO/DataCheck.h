// The data check behind `ringfight --check-data`: loads every record and template.
#pragma once
#include "Engine/Assets.h"

namespace Script::DAO {

// Prints the first problem to stderr and answers 1; answers 0 when all data loads.
int CheckAllData(Engine::AssetStore& assets);

}  // namespace Script::DAO
