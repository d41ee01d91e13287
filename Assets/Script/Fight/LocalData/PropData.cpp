/*
 * Builds a PropData from one record, checking the id and grade on the spot and leaving the
 * parameters to the rules of the prop's kind.
 */
#include "Assets/Script/Fight/LocalData/PropData.h"

#include <string>

#include "Assets/Script/Fight/LocalData/PropKinds.h"

namespace Data {

PropData PropData::Read(const Engine::RecordReader& reader) {
  const auto& kinds = PropKinds::Table();
  PropData d;
  d.id = reader.Int("id");
  // The save stores 0 for an empty prop slot, so no prop may have that id.
  if (d.id == 0) reader.Fail("id", "an id other than 0 (0 marks an empty prop slot)");
  d.grade = reader.Int("grade");
  if (d.grade < 1 || d.grade > 3) reader.Fail("grade", "a grade from 1 to 3, found " + std::to_string(d.grade));
  d.sprite = reader.PictureField("sprite");
  d.propScript = reader.Text("propScript");
  // The name is checked as the record gives it, before it is cut down to the short form that is
  // stored and used for the lookup below.
  if (auto unknown = kinds.CheckName(d.propScript)) reader.Fail(unknown->field, unknown->expected);
  d.propScript = std::string(kinds.ShortName(d.propScript));
  d.explain = reader.Text("explain");
  d.parameterList = reader.FloatList("parameterList");
  // Needs the filled parameterList, so it follows the last read.
  if (auto problem = kinds.Check(d.propScript, d)) reader.Fail(problem->field, problem->expected);
  return d;
}

}  // namespace Data
