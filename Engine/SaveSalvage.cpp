#include "Engine/SaveSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace Engine {

namespace {

constexpr uint8_t kTableInterior = 0x05;
constexpr uint8_t kTableLeaf = 0x0D;
constexpr size_t kHeaderBytes = 100;
constexpr size_t kWalHeaderBytes = 32;
constexpr size_t kWalFrameHeaderBytes = 24;
// Longer keys are not the game's; they are most likely bytes of a damaged page.
constexpr size_t kMaxKeyBytes = 256;
// Row ids are looked up one by one across a gap SQLite could not walk, up to this many (the
// game's saves hold a few hundred rows, and a key keeps its row id when it is written again).
constexpr int64_t kMaxLookups = 4096;

using Rows = std::map<std::string, int64_t, std::less<>>;

// Numbers in the file are big-endian. Neither helper checks bounds; the caller must know that 2 or
// 4 bytes are there.
uint32_t Be16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
// not.
bool ValidPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// A SQLite varint at data[at..end); answers the value and moves `at`, or nothing past the end.
std::optional<uint64_t> Varint(const uint8_t* data, size_t end, size_t& at) {
  uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    const uint8_t byte = data[at++];
    // Eight bytes give 7 bits apiece and the ninth gives all 8, which makes 64. A shorter case:
    // 0x81 0x00 is 1 << 7 | 0 = 128.
    if (i == 8) return value << 8 | byte;
    value = value << 7 | (byte & 0x7f);
    if ((byte & 0x80) == 0) return value;
  }
  return value;
}

// A key the game could have written: UTF-8 without control characters.
bool PlausibleKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyBytes) return false;
  size_t i = 0;
  while (i < key.size()) {
    const auto c = static_cast<uint8_t>(key[i]);
    size_t extra = 0;
    if (c < 0x20 || c == 0x7f) return false;
    // The lead byte tells how many continuation bytes follow. 0xC0, 0xC1 and anything above 0xF4
    // cannot start a valid UTF-8 character and are refused.
    if (c < 0x80)
      extra = 0;
    else if ((c & 0xe0) == 0xc0 && c >= 0xc2)
      extra = 1;
    else if ((c & 0xf0) == 0xe0)
      extra = 2;
    else if ((c & 0xf8) == 0xf0 && c <= 0xf4)
      extra = 3;
    else
      return false;
    // A character cut off by the end of the key is refused before its missing bytes are read.
    if (extra > 0 && i + extra >= key.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<uint8_t>(key[i + k]) & 0xc0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

void Checksum(const uint8_t* data, size_t bytes, bool bigEndian, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= bytes; i += 8) {
    uint32_t a, b;
    if (bigEndian) {
      a = Be32(data + i);
      b = Be32(data + i + 4);
    } else {
      a = static_cast<uint32_t>(data[i]) | static_cast<uint32_t>(data[i + 1]) << 8 |
          static_cast<uint32_t>(data[i + 2]) << 16 | static_cast<uint32_t>(data[i + 3]) << 24;
      b = static_cast<uint32_t>(data[i + 4]) | static_cast<uint32_t>(data[i + 5]) << 8 |
          static_cast<uint32_t>(data[i + 6]) << 16 | static_cast<uint32_t>(data[i + 7]) << 24;
    }
    s0 += a + s1;
    s1 += b + s0;
  }
}

// The frames of a -wal, read twice: as SQLite replays them (everything before the first frame
// that fails its checksum, up to the last commit), and frame by frame (each frame checked
// against the checksum its predecessor stored, so one bad frame spoils only itself).
struct WalScan {
  uint32_t pageSize = 0;
  // Intact frames of the log's current generation, up to its last intact commit:
  // page number -> offset of the page's newest copy.
  std::map<uint32_t, size_t> pages;
  SaveSalvage::WalCheck check;
};

WalScan ScanWal(std::string_view wal, uint32_t filePageSize) {
  WalScan best;
  if (wal.size() < kWalHeaderBytes) return best;
  const auto* w = reinterpret_cast<const uint8_t*>(wal.data());
  const uint32_t magic = Be32(w);
  uint32_t size = Be32(w + 8);
  const bool sizeValid = ValidPageSize(size);
  if (!sizeValid) size = ValidPageSize(filePageSize) ? filePageSize : 4096;
  // A damaged magic number hides the byte order of the checksums: both are tried.
  for (const bool bigEndian : {false, true}) {
    if ((magic == 0x377f0682 || magic == 0x377f0683) && bigEndian != ((magic & 1) != 0)) continue;
    uint32_t h0 = 0, h1 = 0;
    Checksum(w, 24, bigEndian, h0, h1);
    const bool headerValid =
        (magic & ~1u) == 0x377f0682 && sizeValid && Be32(w + 4) == 3007000 && h0 == Be32(w + 24) && h1 == Be32(w + 28);
    const size_t frameBytes = kWalFrameHeaderBytes + size;
    uint32_t salt1 = Be32(w + 16), salt2 = Be32(w + 20);
    // The header's salts are those of every frame of its generation; a damaged header leaves
    // the first frame's.
    if (!headerValid && wal.size() >= kWalHeaderBytes + frameBytes) {
      salt1 = Be32(w + kWalHeaderBytes + 8);
      salt2 = Be32(w + kWalHeaderBytes + 12);
    }
    WalScan scan;
    scan.pageSize = size;
    uint32_t stored0 = Be32(w + 24), stored1 = Be32(w + 28);
    bool replaying = headerValid;
    std::map<uint32_t, size_t> pending, replayPending;
    for (size_t at = kWalHeaderBytes; at + frameBytes <= wal.size(); at += frameBytes) {
      const uint8_t* f = w + at;
      uint32_t s0 = stored0, s1 = stored1;
      Checksum(f, 8, bigEndian, s0, s1);
      Checksum(f + kWalFrameHeaderBytes, size, bigEndian, s0, s1);
      stored0 = Be32(f + 16);
      stored1 = Be32(f + 20);
      const uint32_t page = Be32(f);
      const bool intact = Be32(f + 8) == salt1 && Be32(f + 12) == salt2 && s0 == stored0 && s1 == stored1 && page != 0;
      const bool commit = intact && Be32(f + 4) != 0;
      if (!intact) replaying = false;
      if (!intact) continue;
      pending[page] = at + kWalFrameHeaderBytes;
      if (commit) {
        ++scan.check.intact;
        if (replaying) ++scan.check.replayed;
        for (auto& [p, offset] : pending) scan.pages[p] = offset;
        pending.clear();
      }
    }
    if (scan.check.intact > best.check.intact || best.pageSize == 0) best = std::move(scan);
  }
  return best;
}

class Reader {
 public:
  Reader(std::string_view file, std::string_view wal) : file_(file) {
    const auto* head = reinterpret_cast<const uint8_t*>(file.data());
    // Without its magic text the header is damaged too, and none of its numbers can be trusted.
    if (file.size() >= kHeaderBytes && file.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) {
      uint32_t size = Be16(head + 16);
      if (size == 1) size = 65536;
      if (ValidPageSize(size)) pageSize_ = size;
      reserved_ = head[20];
      encoding_ = Be32(head + 56);
    }
    WalScan scan = ScanWal(wal, pageSize_);
    if (!scan.pages.empty()) {
      pageSize_ = scan.pageSize;
      wal_ = wal;
      walPages_ = std::move(scan.pages);
    }
    if (!pageSize_) pageSize_ = 4096;
    if (reserved_ >= pageSize_ - 480) reserved_ = 0;
    usable_ = pageSize_ - reserved_;
    pageCount_ = file_.size() / pageSize_;
    for (auto& [page, frame] : walPages_) pageCount_ = std::max<size_t>(pageCount_, page);
    // A page number from a damaged frame header must not make a huge image.
    pageCount_ = std::min(pageCount_, SaveSalvage::kMaxFileBytes / pageSize_);
  }

  SaveSalvage::Result Salvage() {
    SaveSalvage::Result result;
    // Texts in another encoding than UTF-8 are not the game's (0: a database still empty).
    if (encoding_ != 0 && encoding_ != 1) return result;

    ThroughSqlite(result.rows);
    result.rowsThroughSqlite = static_cast<int>(result.rows.size());

    std::set<uint32_t> owned = FreelistPages();
    std::optional<uint32_t> root;
    std::vector<uint32_t> otherRoots;
    ReadSchema(owned, root, otherRoots);
    for (uint32_t other : otherRoots) WalkTree(other, owned, nullptr, nullptr);

    bool lost = !root.has_value();
    if (root) {
      int damaged = 0;
      // Rows SQLite read win: they are what any tool reading the kept file sees.
      WalkTree(*root, owned, &result.rows, &damaged);
      result.damagedPages += damaged;
      lost = damaged > 0;
    }
    if (!lost) return result;
    // Rows below a damaged page (or of a table whose schema row is gone) still sit on their leaf
    // pages; a key found already wins, and one found twice with two values is left out.
    Rows orphans;
    std::set<std::string> conflicting;
    for (uint32_t page = 1; page <= pageCount_; ++page) {
      if (owned.count(page)) continue;
      Rows rows;
      if (!LeafRows(page, rows, true)) continue;
      for (auto& [key, value] : rows) {
        auto [it, added] = orphans.emplace(key, value);
        if (!added && it->second != value) conflicting.insert(key);
      }
    }
    for (auto& [key, value] : orphans)
      if (!conflicting.count(key)) result.rows.emplace(key, value);
    return result;
  }

 private:
  // The database as SQLite would see it with the -wal replayed, as one image.
  std::string Image() const {
    std::string image(pageCount_ * pageSize_, '\0');
    for (uint32_t page = 1; page <= pageCount_; ++page)
      if (const uint8_t* bytes = Page(page)) std::memcpy(&image[(page - 1) * size_t{pageSize_}], bytes, pageSize_);
    // An image in memory cannot be in WAL mode: SQLite reads it as a file with a rollback journal.
    if (image.size() >= kHeaderBytes) {
      image[18] = 1;
      image[19] = 1;
    }
    return image;
  }

  // Every row SQLite returns from the image: a walk in each direction, then the row ids the
  // key index knows and those in the gap the walks left, one at a time, so that a row SQLite
  // cannot read costs only that row.
  void ThroughSqlite(Rows& rows) const {
    if (pageCount_ == 0) return;
    const std::string image = Image();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return;
    }
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (bytes == nullptr) {
      sqlite3_close(db);
      return;
    }
    std::memcpy(bytes, image.data(), image.size());
    if (sqlite3_deserialize(db, "main", bytes, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
      sqlite3_close(db);
      return;
    }
    std::set<int64_t> seen;
    int64_t forwardEnd = 0;
    std::optional<int64_t> backwardEnd;
    const auto walk = [&](const char* sql, bool forward) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
      }
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const int64_t rowid = sqlite3_column_int64(statement, 0);
        if (forward)
          forwardEnd = std::max(forwardEnd, rowid);
        else
          backwardEnd = rowid;
        if (seen.insert(rowid).second) Take(statement, 1, rows);
      }
      sqlite3_finalize(statement);
      return true;
    };
    if (!walk("SELECT rowid, key, value FROM prefs", true)) {
      sqlite3_close(db);
      return;
    }
    walk("SELECT rowid, key, value FROM prefs ORDER BY rowid DESC", false);

    std::vector<int64_t> wanted;
    int64_t highest = 0;
    sqlite3_stmt* index = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid FROM prefs ORDER BY key", -1, &index, nullptr) == SQLITE_OK) {
      while (sqlite3_step(index) == SQLITE_ROW) {
        const int64_t rowid = sqlite3_column_int64(index, 0);
        highest = std::max(highest, rowid);
        if (!seen.count(rowid)) wanted.push_back(rowid);
      }
    }
    sqlite3_finalize(index);
    // Without the end of the table in sight, look a little past the last row id known: the
    // game's saves hold a few hundred rows.
    const int64_t gapEnd = backwardEnd ? *backwardEnd : std::max(highest, forwardEnd) + 1024;
    for (int64_t rowid = forwardEnd + 1; rowid < gapEnd && rowid - forwardEnd <= kMaxLookups; ++rowid)
      if (!seen.count(rowid)) wanted.push_back(rowid);
    sqlite3_stmt* one = nullptr;
    if (!wanted.empty() &&
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE rowid = ?1", -1, &one, nullptr) == SQLITE_OK) {
      for (int64_t rowid : wanted) {
        if (!seen.insert(rowid).second) continue;
        sqlite3_bind_int64(one, 1, rowid);
        if (sqlite3_step(one) == SQLITE_ROW) Take(one, 0, rows);
        sqlite3_reset(one);
      }
    }
    sqlite3_finalize(one);
    sqlite3_close(db);
  }

  // The key and value in columns `at` and `at` + 1, when the key is a text and the value has a
  // plain whole-number reading; the first row read of a key wins.
  static void Take(sqlite3_stmt* statement, int at, Rows& rows) {
    if (sqlite3_column_type(statement, at) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, at));
    const int bytes = sqlite3_column_bytes(statement, at);
    if (text == nullptr || bytes <= 0) return;
    std::optional<int32_t> value;
    switch (sqlite3_column_type(statement, at + 1)) {
      case SQLITE_INTEGER:
        value = SaveSalvage::PlainInteger(sqlite3_column_int64(statement, at + 1));
        break;
      case SQLITE_FLOAT:
        value = SaveSalvage::PlainReal(sqlite3_column_double(statement, at + 1));
        break;
      case SQLITE_TEXT: {
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(statement, at + 1));
        if (v != nullptr)
          value =
              SaveSalvage::PlainText(std::string_view(v, static_cast<size_t>(sqlite3_column_bytes(statement, at + 1))));
        break;
      }
      default:
        break;
    }
    if (value) rows.emplace(std::string(text, static_cast<size_t>(bytes)), *value);
  }

  // The bytes of a page (page numbers count from 1), or null when it lies past both files.
  const uint8_t* Page(uint32_t page) const {
    if (page == 0 || page > pageCount_) return nullptr;
    // The log's copy is newer than the file's, so it comes first. Either way a full page of
    // pageSize_ bytes can be read from the pointer: log frames were checked whole, and the file is
    // checked below.
    if (auto it = walPages_.find(page); it != walPages_.end())
      return reinterpret_cast<const uint8_t*>(wal_.data()) + it->second;
    const size_t at = static_cast<size_t>(page - 1) * pageSize_;
    if (at + pageSize_ > file_.size()) return nullptr;
    return reinterpret_cast<const uint8_t*>(file_.data()) + at;
  }

  std::set<uint32_t> FreelistPages() const {
    std::set<uint32_t> pages;
    const uint8_t* first = Page(1);
    if (!first) return pages;
    uint32_t trunk = Be32(first + 32);
    // A trunk page seen before means the chain loops, and ends the walk.
    while (trunk != 0 && !pages.count(trunk)) {
      const uint8_t* p = Page(trunk);
      if (!p) break;
      pages.insert(trunk);
      // The count is capped at what fits on the page, so a damaged number cannot lead past its
      // end: (4096 - 8) / 4 = 1022 entries.
      const uint32_t count = std::min<uint32_t>(Be32(p + 4), (usable_ - 8) / 4);
      for (uint32_t i = 0; i < count; ++i) pages.insert(Be32(p + 8 + 4 * i));
      trunk = Be32(p);
    }
    return pages;
  }

  struct Value {
    enum class Kind { Null, Int, Real, Text, Blob } kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;
  };

  // The payload of the cell at `at` of a leaf page: the local part plus its overflow chain.
  std::optional<std::string> Payload(const uint8_t* page, size_t& at) const {
    const std::optional<uint64_t> size = Varint(page, usable_, at);
    // The rowid's value is not needed, but reading it moves `at` to the start of the payload.
    if (!size || !Varint(page, usable_, at)) return std::nullopt;  // the size, then the rowid
    const size_t maxLocal = usable_ - 35;
    const size_t minLocal = (usable_ - 12) * 32 / 255 - 23;
    if (*size > (1u << 24)) return std::nullopt;  // no save row is anywhere near this big
    const auto total = static_cast<size_t>(*size);
    size_t local = total;
    if (total > maxLocal) {
      // The format's rule for how much of a long payload stays on the leaf, chosen to fill the
      // overflow pages. With 4096 usable bytes maxLocal is 4061 and minLocal 489; a payload of
      // 5000 keeps 489 + 4511 % 4092 = 908 bytes, and the other 4092 fill one overflow page. For
      // 4100 the sum is 4100, over maxLocal, so 489 stay.
      local = minLocal + (total - minLocal) % (usable_ - 4);
      if (local > maxLocal) local = minLocal;
    }
    // A payload that overflows needs 4 more bytes after its local part, for the number of the
    // first overflow page.
    if (at + local + (local < total ? 4 : 0) > usable_) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(page + at), local);
    if (local < total) {
      uint32_t next = Be32(page + at + local);
      std::set<uint32_t> seen;
      while (out.size() < total) {
        const uint8_t* overflow = Page(next);
        // A chain that ends too soon, leaves the database or comes back to a page is damaged, and
        // the whole cell is refused rather than returned in part.
        if (!overflow || !seen.insert(next).second) return std::nullopt;
        // An overflow page starts with the 4-byte number of the next one, leaving usable_ - 4
        // bytes for content.
        const size_t take = std::min<size_t>(total - out.size(), usable_ - 4);
        out.append(reinterpret_cast<const char*>(overflow + 4), take);
        next = Be32(overflow);
      }
    }
    return out;
  }

  // The columns of a record, or nothing when its header does not hold together.
  static std::optional<std::vector<Value>> Record(const std::string& payload) {
    const auto* data = reinterpret_cast<const uint8_t*>(payload.data());
    size_t at = 0;
    const std::optional<uint64_t> headerSize = Varint(data, payload.size(), at);
    if (!headerSize || *headerSize < at || *headerSize > payload.size()) return std::nullopt;
    std::vector<uint64_t> types;
    while (at < *headerSize) {
      const std::optional<uint64_t> type = Varint(data, static_cast<size_t>(*headerSize), at);
      if (!type) return std::nullopt;
      types.push_back(*type);
    }
    std::vector<Value> values;
    size_t body = static_cast<size_t>(*headerSize);
    for (uint64_t type : types) {
      Value v;
      size_t bytes = 0;
      if (type >= 1 && type <= 6) {
        static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
        bytes = kIntBytes[type];
        v.kind = Value::Kind::Int;
      } else if (type == 7) {
        bytes = 8;
        v.kind = Value::Kind::Real;
      } else if (type == 8 || type == 9) {
        v.kind = Value::Kind::Int;
        v.integer = type == 9 ? 1 : 0;
      } else if (type >= 12) {
        if ((type - 12) / 2 > payload.size()) return std::nullopt;
        bytes = static_cast<size_t>((type - 12) / 2);
        v.kind = type % 2 ? Value::Kind::Text : Value::Kind::Blob;
      } else if (type != 0) {
        return std::nullopt;  // 10 and 11 are reserved
      }
      if (body + bytes > payload.size()) return std::nullopt;
      if ((v.kind == Value::Kind::Int || v.kind == Value::Kind::Real) && bytes > 0) {
        uint64_t u = v.kind == Value::Kind::Int && (data[body] & 0x80) ? ~uint64_t{0} : 0;
        for (size_t i = 0; i < bytes; ++i) u = u << 8 | data[body + i];
        v.integer = static_cast<int64_t>(u);
        if (v.kind == Value::Kind::Real) std::memcpy(&v.real, &u, sizeof v.real);
      } else if (v.kind == Value::Kind::Text || v.kind == Value::Kind::Blob) {
        v.text.assign(payload, body, bytes);
      }
      body += bytes;
      values.push_back(std::move(v));
    }
    return values;
  }

  // The cells of a table leaf page, each record given to `cell`; a cell that does not hold
  // together is skipped and counted in `bad`. False when the page is not a leaf: with
  // `strictType` its type byte must say so, otherwise (a page the table's tree points at) a
  // damaged type byte is forgiven.
  template <class F>
  bool ForEachLeafRecord(uint32_t number, bool strictType, int& bad, F&& cell) const {
    const uint8_t* page = Page(number);
    if (!page) return false;
    const size_t head = number == 1 ? kHeaderBytes : 0;
    if (page[head] != kTableLeaf) {
      if (strictType || page[head] == kTableInterior) return false;
      ++bad;
    }
    const size_t pointers = head + 8;
    // A damaged count is held to the pointers that fit before the cells begin.
    size_t count = Be16(page + head + 3);
    const size_t contentStart = Be16(page + head + 5) == 0 ? 65536 : Be16(page + head + 5);
    const size_t room = (std::min<size_t>(usable_, std::max(contentStart, pointers)) - pointers) / 2;
    if (count > room) {
      count = room;
      ++bad;
    }
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
      size_t at = Be16(page + pointers + 2 * i);
      std::optional<std::vector<Value>> record;
      if (at >= pointers + 2 * count && at < usable_)
        if (const std::optional<std::string> payload = Payload(page, at)) record = Record(*payload);
      if (!record) {
        ++bad;
        continue;
      }
      any = true;
      cell(*record);
    }
    return any || bad == 0;
  }

  // Rows of a leaf page added to `rows` (a key already there keeps its value); false when the
  // page is not a leaf of the table or none of it could be read.
  bool LeafRows(uint32_t number, Rows& rows, bool strictType, int* bad = nullptr) const {
    Rows found;
    int badCells = 0;
    const bool leaf = ForEachLeafRecord(number, strictType, badCells, [&](const std::vector<Value>& record) {
      if (record.size() < 2 || record[0].kind != Value::Kind::Text || !PlausibleKey(record[0].text)) {
        ++badCells;
        return;
      }
      std::optional<int32_t> value;
      if (record[1].kind == Value::Kind::Int)
        value = SaveSalvage::PlainInteger(record[1].integer);
      else if (record[1].kind == Value::Kind::Real)
        value = SaveSalvage::PlainReal(record[1].real);
      else if (record[1].kind == Value::Kind::Text)
        value = SaveSalvage::PlainText(record[1].text);
      if (value) found.emplace(record[0].text, *value);
    });
    if (bad) *bad += badCells;
    if (!leaf) return false;
    for (auto& [key, value] : found) rows.emplace(key, value);
    return true;
  }

  // The schema table's rows: the root page of "prefs" and those of every other tree.
  void ReadSchema(std::set<uint32_t>& owned, std::optional<uint32_t>& root, std::vector<uint32_t>& others) {
    std::vector<uint32_t> pages;
    std::vector<uint32_t> stack{1};
    std::set<uint32_t> seen;
    while (!stack.empty()) {
      const uint32_t number = stack.back();
      stack.pop_back();
      if (!seen.insert(number).second) continue;
      owned.insert(number);
      if (!Children(number, stack)) pages.push_back(number);
    }
    for (uint32_t number : pages) {
      int bad = 0;
      ForEachLeafRecord(number, true, bad, [&](const std::vector<Value>& record) {
        if (record.size() < 4 || record[3].kind != Value::Kind::Int) return;
        if (record[3].integer <= 1 || record[3].integer > static_cast<int64_t>(pageCount_)) return;
        const auto page = static_cast<uint32_t>(record[3].integer);
        const bool isPrefs = record[0].kind == Value::Kind::Text && record[0].text == "table" &&
                             record[1].kind == Value::Kind::Text && record[1].text == "prefs";
        if (isPrefs && !root)
          root = page;
        else
          others.push_back(page);
      });
    }
  }

  // Pushes the children of an interior table page; false when the page is not one.
  bool Children(uint32_t number, std::vector<uint32_t>& out) const {
    const uint8_t* page = Page(number);
    if (!page) return false;
    const size_t head = number == 1 ? kHeaderBytes : 0;
    if (page[head] != kTableInterior) return false;
    const uint32_t count = Be16(page + head + 3);
    const size_t pointers = head + 12;
    if (pointers + 2 * static_cast<size_t>(count) > usable_) return false;
    // Collected apart, so a page that proves damaged halfway leaves the caller's stack as it was.
    std::vector<uint32_t> children;
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = Be16(page + pointers + 2 * i);
      if (at < pointers || at + 4 > usable_) return false;
      children.push_back(Be32(page + at));
    }
    // The right-most child has no cell and is stored in the page header, which is why an interior
    // header takes 12 bytes instead of 8.
    children.push_back(Be32(page + head + 8));
    out.insert(out.end(), children.begin(), children.end());
    return true;
  }

  // Marks the pages of a tree as owned; with `rows`, collects the rows of its leaves and counts
  // the pages that could not be read whole.
  void WalkTree(uint32_t root, std::set<uint32_t>& owned, Rows* rows, int* damaged) {
    std::vector<uint32_t> stack{root};
    std::set<uint32_t> seen;
    while (!stack.empty()) {
      const uint32_t number = stack.back();
      stack.pop_back();
      if (!seen.insert(number).second) continue;
      if (number == 0 || number > pageCount_) {
        if (damaged) ++*damaged;
        continue;
      }
      if (Children(number, stack)) {
        owned.insert(number);
        continue;
      }
      if (!rows) {
        owned.insert(number);
        continue;
      }
      int bad = 0;
      if (LeafRows(number, *rows, false, &bad)) owned.insert(number);
      if (bad > 0 && damaged) ++*damaged;
      // A page that is no leaf at all (or none of whose cells could be read) is left unowned:
      // if it was a damaged interior page, its children are found among the orphans.
    }
  }

  std::string_view file_;
  std::string_view wal_;
  std::map<uint32_t, size_t> walPages_;  // page number -> offset of its newest intact committed copy
  uint32_t pageSize_ = 0;
  uint32_t reserved_ = 0;
  uint32_t usable_ = 0;
  uint32_t encoding_ = 0;
  size_t pageCount_ = 0;
};

std::string Slurp(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  // A file that is missing or cannot be opened reads as empty, so a database without a log is
  // simply read alone.
  if (ec || !in) return {};
  std::string bytes(static_cast<size_t>(std::min<uintmax_t>(size, SaveSalvage::kMaxFileBytes)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Cut to what was actually read, in case the file gave fewer bytes than its size promised.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

uint32_t FilePageSize(std::string_view file) {
  if (file.size() < kHeaderBytes || file.substr(0, 16) != std::string_view("SQLite format 3\0", 16)) return 0;
  uint32_t size = Be16(reinterpret_cast<const uint8_t*>(file.data()) + 16);
  if (size == 1) size = 65536;
  return ValidPageSize(size) ? size : 0;
}

}  // namespace

SaveSalvage::Result SaveSalvage::Read(std::string_view file, std::string_view wal) {
  return Reader(file, wal).Salvage();
}

SaveSalvage::Result SaveSalvage::ReadFiles(const std::string& path) {
  const std::string file = Slurp(path);
  const std::string wal = Slurp(path + "-wal");
  return Read(file, wal);
}

SaveSalvage::WalCheck SaveSalvage::CheckWal(std::string_view wal, uint32_t pageSize) {
  return ScanWal(wal, pageSize).check;
}

SaveSalvage::WalCheck SaveSalvage::CheckWalFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::file_size(path + "-wal", ec) == 0 || ec) return {};
  // Only the header of the main file is needed.
  std::string head(kHeaderBytes, '\0');
  {
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
  }
  return CheckWal(Slurp(path + "-wal"), FilePageSize(head));
}

std::optional<int32_t> SaveSalvage::PlainInteger(int64_t value) {
  // Only a hand-edited file holds more than 32 bits; the nearest value the game can hold is read.
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::optional<int32_t> SaveSalvage::PlainReal(double value) {
  if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
  return PlainInteger(static_cast<int64_t>(std::clamp(value, -9.0e18, 9.0e18)));
}

std::optional<int32_t> SaveSalvage::PlainText(std::string_view text) {
  // What SQLite itself would take as an integer: an optional sign and digits, blanks around.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min<int64_t>(value * 10 + (c - '0'), int64_t{1} << 40);  // far beyond 32 bits is as far as needed
  }
  return PlainInteger(negative ? -value : value);
}

}  // namespace Engine
