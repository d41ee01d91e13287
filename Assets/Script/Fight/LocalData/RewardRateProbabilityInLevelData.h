// Reward grade probabilities for one level.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Data {

struct RewardRateProbabilityInLevelData {
  int32_t level = 0;
  std::vector<float> probability;

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static RewardRateProbabilityInLevelData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
