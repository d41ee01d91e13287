#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"

#include <cmath>
#include <string>

#include "Assets/Script/Fight/MoveTable/SlotValueFactory.h"

namespace Data {

namespace {

// Kinds that grow from their lists read p[L] and m[L] at every level L.
bool ReadsListsByLevel(const std::string& kind) { return kind == "AddEnemyAttackTime" || kind == "Multiplication"; }

// Kinds that read p0 only.
bool ReadsFirstParameter(const std::string& kind) {
  return kind == "AddEnemyAttack" || kind == "AddEnemyHp" || kind == "AddMoney" || kind == "Move";
}

}  // namespace

RucksackSlotValueData RucksackSlotValueData::Read(const Engine::RecordReader& reader) {
  RucksackSlotValueData d;
  d.name = reader.Text("name");
  d.effect = reader.Text("effect");
  if (!Script::MoveTable::SlotValueFactory::HasKind(d.effect)) {
    std::string kinds;
    for (auto& k : Script::MoveTable::SlotValueFactory::KindNames()) kinds += (kinds.empty() ? "" : ", ") + k;
    reader.Fail("effect", "the name of a slot value kind (" + kinds + "), found \"" + d.effect + "\"");
  }
  // The rules below and the board compare short names; the factory takes either form.
  const std::string prefix = Script::MoveTable::SlotValueFactory::Path;
  if (d.effect.rfind(prefix, 0) == 0) d.effect.erase(0, prefix.size());
  d.id = reader.Int("id");
  d.photo = reader.PictureList("photo");
  if (d.photo.empty()) reader.Fail("photo", "at least one picture (one a level)");
  d.explain = reader.Text("explain");
  d.parameterList = reader.FloatList("parameterList");
  d.moneyParameterList = reader.IntList("moneyParameterList");
  d.savePath = reader.TextOr("savePath", "");

  size_t levels = d.photo.size();
  if (ReadsListsByLevel(d.effect)) {
    if (d.parameterList.size() < levels)
      reader.Fail("parameterList", "one value for each of the " + std::to_string(levels) + " levels of this " + d.effect +
                                       " slot, found " + std::to_string(d.parameterList.size()));
    if (d.moneyParameterList.size() < levels - 1)
      reader.Fail("moneyParameterList", "one price for each of the " + std::to_string(levels - 1) +
                                            " levels below the maximum of this " + d.effect + " slot, found " +
                                            std::to_string(d.moneyParameterList.size()));
  } else if (ReadsFirstParameter(d.effect) && d.parameterList.empty()) {
    reader.Fail("parameterList", "at least one value for this " + d.effect + " slot");
  }
  if (d.effect == "Move") {
    // trunc(p0) is the distance; 0 or a multiple of 16 lands on the same Move slot for ever.
    float p0 = d.parameterList[0];
    if (!std::isfinite(p0) || std::fabs(p0) > 1e6f) reader.Fail("parameterList", "a Move distance of a few slots");
    if (std::fmod(std::trunc(p0), 16.0f) == 0.0f)
      reader.Fail("parameterList", "a Move distance that leaves the slot (not 0 or a multiple of 16), found " +
                                       std::to_string(static_cast<int>(p0)));
  }
  return d;
}

}  // namespace Data
