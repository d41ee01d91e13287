#include "Assets/Script/Fight/LocalData/BuffData.h"

#include "Engine/NumberFormat.h"

namespace Data {

namespace {
// A buff's id is its BuffType value: FreeUpgradeByStop (0) to ReducePlayerHurt (5).
constexpr int32_t BuffKindCount = 6;
constexpr int32_t AddMoneyByMoveId = 2;
}  // namespace

BuffData BuffData::Read(const Engine::RecordReader& reader) {
  BuffData d;
  d.id = reader.Int("id");
  if (d.id < 0 || d.id >= BuffKindCount) reader.Fail("id", "a buff kind from 0 to 5, found " + std::to_string(d.id));
  d.name = reader.Text("name");
  d.description = reader.Text("description");
  d.defaultTime = reader.Int("defaultTime");
  if (d.defaultTime < 0)
    reader.Fail("defaultTime", "a count of turns of 0 or more, found " + std::to_string(d.defaultTime));
  d.sprite = reader.PictureField("sprite");
  d.parameter = reader.Float("parameter");
  // AddMoneyByMove pays its share of the attribute at every stop; a negative one would take money.
  if (d.id == AddMoneyByMoveId && !(d.parameter >= 0))
    reader.Fail("parameter", "a share of the attribute of 0 or more paid as money, found " +
                                 Engine::NumberFormat::FormatGeneral(d.parameter, 7));
  return d;
}

}  // namespace Data
