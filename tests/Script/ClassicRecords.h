// The records the fight tests were written against: a copy of the first shipped enemies,
// equipment, board events, slot values and worlds (tests/data/Script/Fight/Classic), laid out like
// Assets/Resources. The shipped records are tuned apart; these stay as the tests expect them.
#pragma once

namespace Engine {
class AssetStore;
}

// Makes the store find those records before the shipped ones (a test's own folder, added after,
// comes first).
void UseClassicRecords(Engine::AssetStore& assets);
