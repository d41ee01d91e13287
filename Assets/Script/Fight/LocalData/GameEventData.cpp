/*
 * Turns one event record into a GameEventData, reducing the kind's name to its short form and
 * testing the parameters against that kind's rules.
 */
#include "Assets/Script/Fight/LocalData/GameEventData.h"

#include <string>

#include "Assets/Script/Fight/LocalData/GameEventKinds.h"

namespace Data {

GameEventData GameEventData::Read(const Engine::RecordReader& reader) {
  const auto& kinds = GameEventKinds::Table();
  GameEventData d;
  d.id = reader.Int("id");
  d.explain = reader.Text("explain");
  d.script = reader.Text("script");
  if (auto unknown = kinds.CheckName(d.script)) reader.Fail(unknown->field, unknown->expected);
  d.script = std::string(kinds.ShortName(d.script));
  d.parameterList = reader.FloatList("parameterList");
  // Comes last because the rules read parameterList, and the kind is looked up by its short name.
  if (auto problem = kinds.Check(d.script, d)) reader.Fail(problem->field, problem->expected);
  return d;
}

}  // namespace Data
