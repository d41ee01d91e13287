#include "Assets/Script/Fight/LocalData/GameEventData.h"

namespace Data {

GameEventData GameEventData::Read(const Engine::RecordReader& reader) {
  GameEventData d;
  d.id = reader.Int("id");
  d.explain = reader.Text("explain");
  d.script = reader.Text("script");
  if (d.script.empty()) reader.Fail("script", "the name of a board event kind");
  d.parameterList = reader.FloatList("parameterList");
  return d;
}

}  // namespace Data
