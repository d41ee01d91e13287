// SaveSalvage: reads what is still readable out of a damaged save file. The committed frames of
// the -wal are laid over the main file as SQLite would lay them, except that a frame that fails
// its checksum costs only that frame: the commits after it still count (SQLite stops at the first
// bad frame, and every commit after it would be rolled back). The pages so found are read first
// through SQLite itself, row by row, so that one row it cannot read costs only that row; then
// page by page without SQLite for the rows it could not reach. The page reader understands just
// enough of the SQLite file format for the save: the database header, table b-tree pages,
// records, overflow chains and the freelist. A leaf page with a bad cell gives its good cells;
// what lies below a damaged page of the table's tree is looked for among the table pages no tree
// owns. A row counts when its first column is a text and its second has a plain whole-number
// reading (see PlainNumber).
// Every read is bounds-checked: any byte string is a valid input (it is fuzzed).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class SaveSalvage {
 public:
  struct Result {
    std::map<std::string, int64_t, std::less<>> rows;
    // How many of the rows SQLite itself read (the others came from the page reader).
    int rowsThroughSqlite = 0;
    // Pages of the save's table that could not be read whole (some of their rows may be lost
    // unless they were found elsewhere).
    int damagedPages = 0;
  };

  // What a -wal holds against what SQLite replays of it.
  struct WalCheck {
    // Commits SQLite replays: those before the first frame that fails its checksum.
    int replayed = 0;
    // Commits whose frames are intact, wherever they lie.
    int intact = 0;
    // Commits SQLite would drop although the file still holds them.
    int Lost() const { return intact - replayed; }
  };

  SaveSalvage() = delete;

  // `file` is the main file's bytes, `wal` the -wal file's (empty when there is none).
  static Result Read(std::string_view file, std::string_view wal);
  // Reads the files at `path` and `path`-wal (at most kMaxFileBytes of each).
  static Result ReadFiles(const std::string& path);
  // `pageSize` is the main file's (0 when unknown).
  static WalCheck CheckWal(std::string_view wal, uint32_t pageSize);
  // The same for the files at `path`-wal and `path`; all zero when there is no -wal.
  static WalCheck CheckWalFile(const std::string& path);

  // The one plain whole-number reading of a stored value, if it has one: an integer, a real
  // with nothing after the point (4.0), or a text that is just a whole number ("12345",
  // "-7"); beyond 32 bits, the nearest value of 32 bits. 4.5, "12,345 coins", a blob or NULL
  // have none.
  static std::optional<int32_t> PlainInteger(int64_t value);
  static std::optional<int32_t> PlainReal(double value);
  static std::optional<int32_t> PlainText(std::string_view text);

  static constexpr size_t kMaxFileBytes = 64u << 20;
};

}  // namespace Engine
