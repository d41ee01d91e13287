/*
 * Fills one slot value struct from its record, field by field, and reports the first broken rule
 * to the reader under the name of its field. The kind in `effect` is checked by name early on, and
 * that kind's own rules run last, because they measure the lists read in between.
 */
#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"

#include <string>

#include "Assets/Script/Fight/LocalData/SlotValueKinds.h"

namespace Data {

RucksackSlotValueData RucksackSlotValueData::Read(const Engine::RecordReader& reader) {
  const auto& kinds = SlotValueKinds::Table();
  RucksackSlotValueData d;
  d.name = reader.Text("name");
  d.effect = reader.Text("effect");
  if (auto unknown = kinds.CheckName(d.effect)) reader.Fail(unknown->field, unknown->expected);
  // The rules and the board compare short names; a record may give either form.
  d.effect = std::string(kinds.ShortName(d.effect));
  d.id = reader.Int("id");
  d.photo = reader.PictureList("photo");
  if (d.photo.empty()) reader.Fail("photo", "at least one picture (one a level)");
  d.explain = reader.Text("explain");
  d.parameterList = reader.FloatList("parameterList");
  d.moneyParameterList = reader.IntList("moneyParameterList");
  for (size_t i = 0; i < d.moneyParameterList.size(); ++i)
    if (d.moneyParameterList[i] < 0)
      reader.Fail(Engine::RecordReader::EntryOf("moneyParameterList", i),
                  "an upgrade price of 0 or more, found " + std::to_string(d.moneyParameterList[i]));
  d.savePath = reader.TextOr("savePath", "");
  // Must stay after the photo and both lists are read: the kinds' rules compare list lengths with
  // the number of pictures.
  if (auto problem = kinds.Check(d.effect, d)) reader.Fail(problem->field, problem->expected);
  return d;
}

}  // namespace Data
