/*
 * Layers one fixed test-data folder, its path joined at compile time, over a store's records.
 */
#include "tests/Script/ClassicRecords.h"

#include <string>

#include "Engine/Assets.h"

namespace {
const std::string kClassic = RINGFIGHT_TEST_DATA "/Script/Fight/Classic";
}

void UseClassicRecords(Engine::AssetStore& assets) { assets.AddRecordOverlay(kClassic); }
