// KindTable: one family of kinds chosen by name from a record (slot values, props, board
// events). Each kind has one descriptor: its short class name, what it does, which fields of its
// record it reads and how much of them, and the checks of the values it reads. The record readers
// refuse a record against it at load; the factories attach how each kind is made by the same
// names (KindMakers); `--check-data` and the designers' README follow it. It knows nothing of the
// engine or the scene, so the records can be read without the components that use them.
#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Script::Tool {

template <class Record>
class KindTable {
 public:
  // What a record got wrong: the field, and what was expected there.
  struct Problem {
    std::string field;
    std::string expected;
  };

  // A list field that a kind reads, and how many entries of it this record must have.
  struct Reads {
    std::string_view field;
    std::string_view what;  // which entries, in words: "its first entry", "one entry for each level"
    size_t (*need)(const Record&);
    size_t (*have)(const Record&);
  };

  struct Kind {
    std::string_view name;  // the short class name a record gives
    std::string_view does;  // one line for the designers
    std::vector<Reads> reads;
    std::string_view checks;  // the value checks in words; empty when there are none
    // Checks the values the kind reads; runs only once every list it reads is long enough.
    std::optional<Problem> (*check)(const Record&) = nullptr;
  };

  // The first entry of the list at `List` (p0): the one entry the kinds that take one number read.
  template <auto List>
  static Reads FirstEntry(std::string_view field) {
    return {field, "its first entry", [](const Record&) -> size_t { return 1; },
            [](const Record& r) -> size_t { return (r.*List).size(); }};
  }

  // family: "slot value"; path: the prefix of a full kind name; kindField: the record field
  // that names the kind.
  KindTable(std::string_view family, std::string_view path, std::string_view kindField, std::vector<Kind> kinds)
      : _family(family), _path(path), _kindField(kindField), _kinds(std::move(kinds)) {
    std::sort(_kinds.begin(), _kinds.end(), [](const Kind& a, const Kind& b) { return a.name < b.name; });
    for (size_t i = 1; i < _kinds.size(); ++i)
      if (_kinds[i].name == _kinds[i - 1].name)
        throw std::logic_error("KindTable: the " + std::string(family) + " kind " + std::string(_kinds[i].name) +
                               " is described twice");
  }

  std::string_view Family() const { return _family; }
  std::string_view Path() const { return _path; }
  std::string_view KindField() const { return _kindField; }
  // Sorted by name.
  const std::vector<Kind>& Kinds() const { return _kinds; }

  // The name without the Path prefix, when it has one.
  std::string_view ShortName(std::string_view name) const {
    if (name.substr(0, _path.size()) == _path) name.remove_prefix(_path.size());
    return name;
  }

  // The kind a record names, by its short or its full name; null when there is none.
  const Kind* Find(std::string_view name) const {
    std::string_view shortName = ShortName(name);
    auto it = std::lower_bound(_kinds.begin(), _kinds.end(), shortName,
                               [](const Kind& k, std::string_view n) { return k.name < n; });
    return it != _kinds.end() && it->name == shortName ? &*it : nullptr;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Kind& k : _kinds) out.emplace_back(k.name);
    return out;
  }

  // "Add, AddEnemyAttack, ..."
  std::string NameList() const {
    std::string out;
    for (const Kind& k : _kinds) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
  }

  // A kind name that names no kind, before the rest of the record is read.
  std::optional<Problem> CheckName(std::string_view kind) const {
    if (Find(kind)) return std::nullopt;
    return Problem{std::string(_kindField), "the name of a " + std::string(_family) + " kind (" + NameList() +
                                                "), found \"" + std::string(kind) + "\""};
  }

  // The first thing wrong with a record that names `kind`: an unknown kind, a list it reads that
  // is too short, or a value its check refuses. None when the record is fit for its kind.
  std::optional<Problem> Check(std::string_view kind, const Record& record) const {
    if (auto unknown = CheckName(kind)) return unknown;
    const Kind* k = Find(kind);
    for (const Reads& r : k->reads) {
      size_t need = r.need(record), have = r.have(record);
      if (have < need)
        return Problem{std::string(r.field), std::string(r.what) + ": at least " + std::to_string(need) + " for this " +
                                                 std::string(k->name) + " " + std::string(_family) + ", found " +
                                                 std::to_string(have)};
    }
    if (k->check) return k->check(record);
    return std::nullopt;
  }

 private:
  std::string_view _family, _path, _kindField;
  std::vector<Kind> _kinds;
};

}  // namespace Script::Tool
