// StartingSave: what the store holds when a simulated player starts: the keys of a save file on
// disk, then the equipment levels and the banked world money given on the command line, and the
// worlds unlocked so that the world asked for can be entered.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/KeyValueStore.h"

namespace Tools::Sim {

class StartingSave {
 public:
  // Every key of a save file (read-only; the file is left as it is). Throws with the reason.
  void ReadFile(const std::string& path);
  void SetEquipment(std::vector<int> levels) { equipment_ = std::move(levels); }
  void SetBank(int worldMoney) {
    bank_ = worldMoney;
    hasBank_ = true;
  }

  // Writes the save into a fresh store; worlds up to `world` are unlocked when fewer are.
  void WriteTo(Engine::KeyValueStore& store, int world) const;

  const std::vector<int>& Equipment() const { return equipment_; }

 private:
  std::map<std::string, int32_t> keys_;
  std::vector<int> equipment_;
  int bank_ = 0;
  bool hasBank_ = false;
};

}  // namespace Tools::Sim
