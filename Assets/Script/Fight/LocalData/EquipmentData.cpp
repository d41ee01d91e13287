#include "Assets/Script/Fight/LocalData/EquipmentData.h"

#include <string>

#include "Engine/NumberFormat.h"

namespace Data {

EquipmentData EquipmentData::Read(const Engine::RecordReader& reader) {
  EquipmentData d;
  d.id = reader.Int("id");
  d.sprite = reader.PictureField("sprite");
  d.explain = reader.Text("explain");
  // The upgrade screen writes the current value over every run of digits: one run is that value,
  // none shows no value, two would show it twice.
  size_t runs = Engine::NumberFormat::DigitRuns(d.explain).size();
  if (runs != 1)
    reader.Fail("explain", "exactly one number, the one the upgrade screen replaces with the current value, found " +
                               std::to_string(runs) + " runs of digits in \"" + d.explain + "\"");
  d.parameterList = reader.FloatList("parameterList");
  // The upgrade screen shows entry [level] from level 0 on, so even an unbought piece needs one.
  if (d.parameterList.empty()) reader.Fail("parameterList", "at least one value (the effect by level)");
  d.learnParameterList = reader.IntList("learnParameterList");
  // Levels run 0 to count - 1; each level below the last needs the price of its next step.
  size_t steps = d.parameterList.size() - 1;
  if (d.learnParameterList.size() < steps)
    reader.Fail("learnParameterList", "one price for each level below the maximum: " + std::to_string(steps) + " for " +
                                          std::to_string(d.parameterList.size()) + " levels, found " +
                                          std::to_string(d.learnParameterList.size()));
  for (size_t i = 0; i < d.learnParameterList.size(); ++i)
    if (d.learnParameterList[i] < 0)
      reader.Fail(Engine::RecordReader::EntryOf("learnParameterList", i),
                  "a price of 0 or more, found " + std::to_string(d.learnParameterList[i]));
  return d;
}

}  // namespace Data
