#include "Assets/Script/Fight/LocalData/EnemyData.h"

#include <cmath>

namespace Data {

EnemyData EnemyData::Read(const Engine::RecordReader& reader) {
  EnemyData d;
  d.id = reader.Int("id");
  d.attackMultiplyingPower = reader.Float("attackMultiplyingPower");
  // A negative or endless factor would make the enemy's attack meaningless.
  if (!std::isfinite(d.attackMultiplyingPower) || d.attackMultiplyingPower < 0)
    reader.Fail("attackMultiplyingPower", "a factor of 0 or more");
  d.enemyTemplate = reader.TemplateField("enemyTemplate");
  d.savePath = reader.TextOr("savePath", "");
  return d;
}

}  // namespace Data
