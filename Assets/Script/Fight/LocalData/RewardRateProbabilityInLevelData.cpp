/*
 * Reads a level number and its list of probabilities as they stand, without testing range, length
 * or total here.
 */
#include "Assets/Script/Fight/LocalData/RewardRateProbabilityInLevelData.h"

namespace Data {

RewardRateProbabilityInLevelData RewardRateProbabilityInLevelData::Read(const Engine::RecordReader& reader) {
  RewardRateProbabilityInLevelData d;
  d.level = reader.Int("level");
  d.probability = reader.FloatList("probability");
  return d;
}

}  // namespace Data
