/*
 * Recovers text keys with integer values from the raw bytes of a SQLite database and its
 * write-ahead log, without opening it as a database. The Reader's constructor settles the page
 * size and lays the committed log pages over the file; after that, pages are fetched through Page,
 * which hides where a page lives. Salvage then finds the "prefs" table through the schema and
 * walks its tree. If the table or part of its tree cannot be read, it also searches the leaf pages
 * that no tree or free list accounts for. The set of owned pages ties these steps together, so it
 * must be filled before that search.
 */
#include "Engine/SaveSalvage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

namespace Engine {

namespace {

constexpr uint8_t kTableInterior = 0x05;
constexpr uint8_t kTableLeaf = 0x0D;
// The file header takes the first 100 bytes of page 1, so that page's own tree header starts after
// it.
constexpr size_t kHeaderBytes = 100;
constexpr size_t kWalHeaderBytes = 32;
constexpr size_t kWalFrameHeaderBytes = 24;
// Longer keys are not the game's; they are most likely bytes of a damaged page.
constexpr size_t kMaxKeyBytes = 256;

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

class Reader {
 public:
  Reader(std::string_view file, std::string_view wal) : file_(file) {
    const auto* head = reinterpret_cast<const uint8_t*>(file.data());
    // Without its magic text the header is damaged too, and none of its numbers can be trusted.
    if (file.size() >= kHeaderBytes && file.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) {
      uint32_t size = Be16(head + 16);
      // 65536 does not fit in the 16-bit field, so the format stores it as 1.
      if (size == 1) size = 65536;
      if (ValidPageSize(size)) pageSize_ = size;
      reserved_ = head[20];
      encoding_ = Be32(head + 56);
    }
    // The log is read after the header so that the two page sizes can be compared, and before the
    // default below so that it can supply the size when the header could not.
    ReadWal(wal);
    if (!pageSize_) pageSize_ = 4096;
    // A reserve that leaves 480 bytes or fewer is taken as damage and ignored: with 512-byte
    // pages, that is 32 or more. It also keeps the size subtractions in Payload from going below
    // zero.
    if (reserved_ >= pageSize_ - 480) reserved_ = 0;
    usable_ = pageSize_ - reserved_;
    pageCount_ = file_.size() / pageSize_;
    // The log can hold pages past the end of the file that have not been copied into it yet.
    for (auto& [page, frame] : walPages_) pageCount_ = std::max<size_t>(pageCount_, page);
  }

  SaveSalvage::Result Salvage() {
    SaveSalvage::Result result;
    // Texts in another encoding than UTF-8 are not the game's (0: a database still empty).
    if (encoding_ != 0 && encoding_ != 1) return result;

    // Free pages may still carry old, deleted rows. Counting them as owned from the start keeps
    // those rows out of the orphan search.
    std::set<uint32_t> owned = FreelistPages();
    std::optional<uint32_t> root;
    std::vector<uint32_t> otherRoots;
    ReadSchema(owned, root, otherRoots);
    // The other trees are walked just to mark their pages, so their rows are not taken for lost
    // rows of "prefs".
    for (uint32_t other : otherRoots) WalkTree(other, owned, nullptr, nullptr);

    bool lost = !root.has_value();
    if (root) {
      int damaged = 0;
      WalkTree(*root, owned, &result.rows, &damaged);
      result.damagedPages += damaged;
      lost = damaged > 0;
    }
    // A tree read without damage is complete, and searching further could only bring back outdated
    // rows.
    if (!lost) return result;
    // Rows below a damaged page (or of a table whose schema row is gone) still sit on their leaf
    // pages; a key found in the tree wins, and one found twice with two values is left out.
    std::map<std::string, int64_t, std::less<>> orphans;
    std::set<std::string> conflicting;
    for (uint32_t page = 1; page <= pageCount_; ++page) {
      if (owned.count(page)) continue;
      // LeafRows keeps the first value it meets for a key, so each page gets its own map; merging
      // here is what reveals a disagreement. A key with 30 on one page and 45 on another is
      // dropped, with 30 on both it is kept.
      std::map<std::string, int64_t, std::less<>> rows;
      if (!LeafRows(page, rows)) continue;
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
  // Lays the committed frames of a valid -wal over the file, as SQLite reads them.
  void ReadWal(std::string_view wal) {
    if (wal.size() < kWalHeaderBytes) return;
    const auto* w = reinterpret_cast<const uint8_t*>(wal.data());
    const uint32_t magic = Be32(w);
    if (magic != 0x377f0682 && magic != 0x377f0683) return;
    // The lowest bit of the magic number gives the byte order of the checksummed words. The header
    // fields themselves are big-endian either way.
    const bool bigEndian = magic & 1;
    const uint32_t size = Be32(w + 8);
    // A log with another page size than the file's header does not belong to it. A pageSize_ of 0
    // means the header gave none, and any valid size will do.
    if (!ValidPageSize(size) || (pageSize_ && size != pageSize_)) return;
    uint32_t s0 = 0, s1 = 0;
    // The sums are carried on from the header into every frame, so a frame only checks out if all
    // before it did. That is why the loop stops at the first mismatch instead of skipping it.
    Checksum(w, 24, bigEndian, s0, s1);
    if (s0 != Be32(w + 24) || s1 != Be32(w + 28)) return;
    const uint32_t salt1 = Be32(w + 16), salt2 = Be32(w + 20);
    const size_t frameBytes = kWalFrameHeaderBytes + size;
    std::map<uint32_t, size_t> pending, committed;
    // A last frame that is cut short is not read. With 4096-byte pages a frame takes 4120 bytes,
    // so the second starts at 32 + 4120 = 4152 and its page at 4176.
    for (size_t at = kWalHeaderBytes; at + frameBytes <= wal.size(); at += frameBytes) {
      const uint8_t* f = w + at;
      // Frames left from an earlier use of the log carry other salts, and mark where the current
      // content ends.
      if (Be32(f + 8) != salt1 || Be32(f + 12) != salt2) break;
      // The checksum covers the first 8 bytes of the frame header and the page, leaving out the
      // salts and the stored sums.
      Checksum(f, 8, bigEndian, s0, s1);
      Checksum(f + kWalFrameHeaderBytes, size, bigEndian, s0, s1);
      if (s0 != Be32(f + 16) || s1 != Be32(f + 20)) break;
      const uint32_t page = Be32(f);
      if (page == 0) break;
      // A later frame for the same page replaces the earlier one. Frames after the last commit
      // stay in pending and are dropped with it.
      pending[page] = at + kWalFrameHeaderBytes;
      if (Be32(f + 4) != 0) {  // a commit frame: everything up to here is in the database
        for (auto& [p, offset] : pending) committed[p] = offset;
        pending.clear();
      }
    }
    // Nothing has been changed in the Reader up to here, so a log without a commit leaves the file
    // to be read alone.
    if (committed.empty()) return;
    pageSize_ = size;
    wal_ = wal;
    walPages_ = std::move(committed);
  }

  // Two running sums over pairs of 32-bit words, wrapping on overflow. The order matters: s1 uses
  // the s0 just updated. Bytes beyond a multiple of 8 would be ignored, but the callers pass 24, 8
  // or a page size.
  static void Checksum(const uint8_t* data, size_t bytes, bool bigEndian, uint32_t& s0, uint32_t& s1) {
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
    // The header size counts its own bytes, so a value smaller than what was just read is
    // impossible.
    if (!headerSize || *headerSize < at || *headerSize > payload.size()) return std::nullopt;
    std::vector<uint64_t> types;
    while (at < *headerSize) {
      // Bounded by the header's end rather than the payload's, so a type cannot run on into the
      // column values.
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
        // Indexed by the column type: type 5 takes 6 bytes and type 6 takes 8.
        static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
        bytes = kIntBytes[type];
        v.kind = Value::Kind::Int;
      } else if (type == 7) {
        bytes = 8;
        v.kind = Value::Kind::Real;
      } else if (type == 8 || type == 9) {
        // These two types are the constants 0 and 1 and take no bytes in the body.
        v.kind = Value::Kind::Int;
        v.integer = type == 9 ? 1 : 0;
      } else if (type >= 12) {
        // Checked before the cast, so a huge length cannot wrap the sum in the bounds check below.
        // Odd types are text, even ones blobs: 21 is a text of (21 - 12) / 2 = 4 bytes.
        if ((type - 12) / 2 > payload.size()) return std::nullopt;
        bytes = static_cast<size_t>((type - 12) / 2);
        v.kind = type % 2 ? Value::Kind::Text : Value::Kind::Blob;
      } else if (type != 0) {
        return std::nullopt;  // 10 and 11 are reserved
      }
      if (body + bytes > payload.size()) return std::nullopt;
      if (v.kind == Value::Kind::Int && bytes > 0) {
        // Starting from all ones when the top bit is set extends the sign: the single byte 0xFE
        // becomes -2, while 0x01 0x2C becomes 300.
        uint64_t u = data[body] & 0x80 ? ~uint64_t{0} : 0;
        for (size_t i = 0; i < bytes; ++i) u = u << 8 | data[body + i];
        v.integer = static_cast<int64_t>(u);
      } else if (v.kind == Value::Kind::Text || v.kind == Value::Kind::Blob) {
        v.text.assign(payload, body, bytes);
      }
      body += bytes;
      values.push_back(std::move(v));
    }
    return values;
  }

  // Calls `cell` with the records of a table leaf page; false when the page is not one.
  template <class F>
  bool ForEachLeafRecord(uint32_t number, F&& cell) const {
    const uint8_t* page = Page(number);
    if (!page) return false;
    const size_t head = number == 1 ? kHeaderBytes : 0;
    if (page[head] != kTableLeaf) return false;
    const uint32_t count = Be16(page + head + 3);
    const size_t pointers = head + 8;
    if (pointers + 2 * static_cast<size_t>(count) > usable_) return false;
    for (uint32_t i = 0; i < count; ++i) {
      size_t at = Be16(page + pointers + 2 * i);
      // A cell cannot start inside the header or the pointer array, nor past the usable bytes.
      if (at < pointers + 2 * static_cast<size_t>(count) || at >= usable_) return false;
      const std::optional<std::string> payload = Payload(page, at);
      if (!payload) return false;
      const std::optional<std::vector<Value>> record = Record(*payload);
      if (!record) return false;
      // Records before a damaged cell have already been handed over when false is returned. A
      // caller that wants whole pages only has to collect them apart, as LeafRows does.
      cell(*record);
    }
    return true;
  }

  bool LeafRows(uint32_t number, std::map<std::string, int64_t, std::less<>>& rows) const {
    // Gathered apart and merged once the page has been read to its end, so a damaged page adds
    // nothing. Rows of another shape are passed over without failing the page, and keys already in
    // `rows` keep their value.
    std::map<std::string, int64_t, std::less<>> found;
    const bool leaf = ForEachLeafRecord(number, [&](const std::vector<Value>& record) {
      if (record.size() < 2 || record[0].kind != Value::Kind::Text || record[1].kind != Value::Kind::Int) return;
      if (PlausibleKey(record[0].text)) found.emplace(record[0].text, record[1].integer);
    });
    if (!leaf) return false;
    for (auto& [key, value] : found) rows.emplace(key, value);
    return true;
  }

  // The schema table's rows: the root page of "prefs" and those of every other tree.
  void ReadSchema(std::set<uint32_t>& owned, std::optional<uint32_t>& root, std::vector<uint32_t>& others) {
    std::vector<uint32_t> pages;
    // The schema table's tree has its root on page 1. Pages that are not interior ones are kept
    // for the second loop, where those that are no leaf either are passed over.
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
      // The result is ignored on purpose of the walk: entries read before a damaged cell still
      // point to trees worth visiting.
      ForEachLeafRecord(number, [&](const std::vector<Value>& record) {
        if (record.size() < 4 || record[3].kind != Value::Kind::Int) return;
        // Views and triggers have no tree and carry a root of 0, and page 1 belongs to the schema
        // itself.
        if (record[3].integer <= 1 || record[3].integer > static_cast<int64_t>(pageCount_)) return;
        const auto page = static_cast<uint32_t>(record[3].integer);
        const bool isPrefs = record[0].kind == Value::Kind::Text && record[0].text == "table" &&
                             record[1].kind == Value::Kind::Text && record[1].text == "prefs";
        // The first "prefs" table wins; a further one goes with the other trees, so its pages are
        // marked but its rows are not read.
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
  // the pages that are neither a leaf nor an interior page of a table.
  void WalkTree(uint32_t root, std::set<uint32_t>& owned, std::map<std::string, int64_t, std::less<>>* rows,
                int* damaged) {
    std::vector<uint32_t> stack{root};
    std::set<uint32_t> seen;
    while (!stack.empty()) {
      const uint32_t number = stack.back();
      stack.pop_back();
      // Damaged links can form a loop; a page is visited once per walk.
      if (!seen.insert(number).second) continue;
      if (number == 0 || number > pageCount_) {
        if (damaged) ++*damaged;
        continue;
      }
      if (Children(number, stack)) {
        owned.insert(number);
        continue;
      }
      // Without `rows` the caller just wants the pages accounted for, so this one is marked
      // whatever its content.
      if (!rows) {
        owned.insert(number);
        continue;
      }
      // A page that cannot be read stays unowned and is counted; that count is what makes Salvage
      // search for orphans.
      if (LeafRows(number, *rows))
        owned.insert(number);
      else if (damaged)
        ++*damaged;
    }
  }

  // Both views point into the caller's bytes, which must outlive the Reader. wal_ stays empty
  // unless a log with a commit was accepted.
  std::string_view file_;
  std::string_view wal_;
  std::map<uint32_t, size_t> walPages_;  // page number -> offset of its newest committed copy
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

}  // namespace

SaveSalvage::Result SaveSalvage::Read(std::string_view file, std::string_view wal) {
  return Reader(file, wal).Salvage();
}

SaveSalvage::Result SaveSalvage::ReadFiles(const std::string& path) {
  const std::string file = Slurp(path);
  const std::string wal = Slurp(path + "-wal");
  return Read(file, wal);
}

}  // namespace Engine
