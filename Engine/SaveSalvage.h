// SaveSalvage: reads what is still readable out of a damaged save file, page by page, without
// asking SQLite (which gives up on the first bad page). It understands just enough of the
// SQLite file format for the save: the database header, table b-tree pages, records, overflow
// chains, the freelist and the committed frames of the -wal file, which are laid over the main
// file as SQLite would. Rows come from the tree of the table "prefs" when its schema row can be
// read; what lies below a damaged page of that tree is looked for among the table pages no tree
// owns. A row counts when its first column is a text and its second an integer.
// Every read is bounds-checked: any byte string is a valid input (it is fuzzed).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class SaveSalvage {
 public:
  struct Result {
    std::map<std::string, int64_t, std::less<>> rows;
    // Pages of the save's table that could not be read (their rows are lost unless they were
    // found elsewhere).
    int damagedPages = 0;
  };

  SaveSalvage() = delete;

  // `file` is the main file's bytes, `wal` the -wal file's (empty when there is none).
  static Result Read(std::string_view file, std::string_view wal);
  // Reads the files at `path` and `path`-wal (at most kMaxFileBytes of each).
  static Result ReadFiles(const std::string& path);

  static constexpr size_t kMaxFileBytes = 64u << 20;
};

}  // namespace Engine
