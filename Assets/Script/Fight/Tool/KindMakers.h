// KindMakers: how each kind of a KindTable is made, attached by the same names on the factory's
// side. The factory owns one, e.g.
//   static const KindMakers<Data::PropData, Maker> makers(Data::PropKinds::Table(), {{"AddBuff", &Make<AddBuff>},
//   ...});
// and answers Mismatch() from a check that `--check-data` and a test run, so a kind described
// without a maker (or made without a descriptor) is found before a record reaches it.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/Tool/KindTable.h"

namespace Script::Tool {

template <class Record, class Maker>
class KindMakers {
 public:
  KindMakers(const KindTable<Record>& table, std::vector<std::pair<std::string_view, Maker>> makers)
      : _table(table), _makers(std::move(makers)) {
    std::sort(_makers.begin(), _makers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  const KindTable<Record>& Table() const { return _table; }

  // The maker of a described kind, by its short or its full name; null when there is none.
  const Maker* Find(std::string_view name) const {
    if (!_table.Find(name)) return nullptr;
    std::string_view shortName = _table.ShortName(name);
    for (const auto& [n, maker] : _makers)
      if (n == shortName) return &maker;
    return nullptr;
  }

  // Empty when every descriptor has exactly one maker and every maker a descriptor; otherwise
  // the names that are off, in one line.
  std::string Mismatch() const {
    std::string out;
    auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
    for (const auto& kind : _table.Kinds()) {
      size_t count = 0;
      for (const auto& m : _makers) count += m.first == kind.name;
      if (count == 0) add("the " + std::string(_table.Family()) + " kind " + std::string(kind.name) + " has no maker");
      if (count > 1)
        add("the " + std::string(_table.Family()) + " kind " + std::string(kind.name) + " has " +
            std::to_string(count) + " makers");
    }
    for (const auto& m : _makers)
      if (!_table.Find(m.first) || _table.ShortName(m.first) != m.first)
        add("a maker for \"" + std::string(m.first) + "\", which is no " + std::string(_table.Family()) + " kind");
    return out;
  }

 private:
  const KindTable<Record>& _table;
  std::vector<std::pair<std::string_view, Maker>> _makers;
};

}  // namespace Script::Tool
