#include "Engine/Backend/Sdl/FontFace.h"

#include <fcntl.h>
#include <stb/stb_truetype.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "Engine/Log.h"

namespace Engine {

// Vertical metrics at a pixel size, rounded up to whole pixels in 26.6 fixed point the way the
// labels have always been measured, so lines keep their height and baseline.
struct FontFace::Metrics {
  float scale = 0;   // pixels per font unit
  int ascent = 0;    // baseline below the top of a line
  int height = 0;    // ascent to descent
  int lineskip = 0;  // from one line to the next
  int limit = 0;     // pixels no glyph of a sound font goes beyond, from its pen or in size (4 em)
};

struct FontFace::Line {
  int w = 0, h = 0;
  int xstart = 0, ystart = 0;  // where the pen starts, for ink left of or above the line's box
  int fits = 0;                // characters within the measure width
};

namespace {

constexpr uint32_t kBomNative = 0xFEFF, kBomSwapped = 0xFFFE;
constexpr int kMaxGlyphDepth = 6;            // composite glyphs within composite glyphs
constexpr uint32_t kMaxGlyphPoints = 65536;  // points of one glyph, composites expanded
// Marks an outline that must not reach stb_truetype. It lies above kMaxGlyphPoints, so it cannot
// be mistaken for a count.
constexpr uint32_t kDamaged = UINT32_MAX;

// Font files store the high byte first. Reading byte by byte makes the host's byte order and the
// pointer's alignment irrelevant.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
int16_t S16(const unsigned char* p) { return static_cast<int16_t>(U16(p)); }
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// 16.16 and 26.6 fixed point, rounded as the labels' metrics always were.
int64_t MulFix(int64_t a, int64_t b) {
  // The sign is taken off before rounding and put back after, so halves round away from zero on
  // both sides: 1.5 becomes 2 and -1.5 becomes -2.
  const bool negative = (a < 0) != (b < 0);
  const int64_t c = (std::llabs(a) * std::llabs(b) + 0x8000) >> 16;
  return negative ? -c : c;
}
int64_t DivFix(int64_t a, int64_t b) { return b ? ((a << 16) + b / 2) / b : 0x7FFFFFFF; }
// Up to the next whole pixel: 64 (one pixel) gives 127 >> 6 = 1, and 65 gives 128 >> 6 = 2.
int Ceil26(int64_t v) { return static_cast<int>((v + 63) >> 6); }

// The tables of one face, as its directory gives them, each inside the file.
struct Table {
  uint32_t at = 0, length = 0;
};
using Tables = std::map<std::string, Table>;

// Compares by subtracting from size once at is known to be within it; adding at and length could
// wrap around for huge values.
bool Inside(uint64_t at, uint64_t length, uint64_t size) { return at <= size && length <= size - at; }

// The character map stb_truetype chose reads only inside the cmap table.
bool CharacterMapReadable(const unsigned char* d, uint32_t map, const Table& cmap) {
  const uint64_t end = static_cast<uint64_t>(cmap.at) + cmap.length;
  // map counts from the start of the file, not of the table, so it is held against both ends of
  // cmap.
  if (map < cmap.at || !Inside(map, 4, end)) return false;
  const unsigned char* m = d + map;
  switch (U16(m)) {
    case 0:
      return Inside(map, 6 + 256, end);
    case 4: {
      if (!Inside(map, 14, end)) return false;
      const uint32_t segments = U16(m + 6) / 2u;
      // A 14-byte header, four arrays of two bytes per segment, and two bytes of padding between
      // the first and second arrays.
      if (segments == 0 || !Inside(map, 16 + 8ull * segments, end)) return false;
      // The search runs on the table's own steps: they must be the standard ones.
      uint32_t power = 1, log = 0;
      while (power * 2 <= segments) power *= 2, ++log;
      // For 5 segments the largest power of two within is 4, so the table must say 8, 2 and 2.
      // Other values would send the binary search outside the segment arrays.
      if (U16(m + 8) != 2 * power || U16(m + 10) != log || U16(m + 12) != 2 * segments - 2 * power) return false;
      for (uint32_t i = 0; i < segments; ++i) {
        const uint32_t last = U16(m + 14 + 2 * i), first = U16(m + 16 + 2 * segments + 2 * i);
        // A range offset counts from the place where it is itself stored, so the glyph numbers
        // start at rangeAt + range. Zero means the segment has no such array and nothing more is
        // read.
        const uint32_t rangeAt = map + 16 + 6 * segments + 2 * i, range = U16(d + rangeAt);
        if (range != 0 && first <= last &&
            !Inside(static_cast<uint64_t>(rangeAt) + range, 2ull * (last - first + 1), end))
          return false;
      }
      return true;
    }
    case 6:
      return Inside(map, 10, end) && Inside(map, 10 + 2ull * U16(m + 8), end);
    case 12:
    case 13:
      return Inside(map, 16, end) && Inside(map, 16 + 12ull * U32(m + 12), end);
    default:
      return false;  // kinds stb_truetype does not read
  }
}

// A coverage or class table inside [base, end).
bool GlyphSetReadable(const unsigned char* d, uint64_t at, uint64_t end, bool classes) {
  if (!Inside(at, 6, end)) return false;
  const unsigned char* t = d + at;
  const uint16_t format = U16(t);
  // A class table of format 1 has its count at byte 4, after the first glyph; a coverage of format
  // 1 has it at byte 2. Format 2 is alike in both: a count at byte 2, then six bytes for each
  // range.
  if (classes && format == 1) return Inside(at, 6 + 2ull * U16(t + 4), end);
  if (!classes && format == 1) return Inside(at, 4 + 2ull * U16(t + 2), end);
  if (format == 2) return Inside(at, 4 + 6ull * U16(t + 2), end);
  return !classes;  // a coverage of another kind is skipped; a class table is looked into
}

// The largest coverage index a coverage table gives, or -1 for none.
int64_t LastCoverageIndex(const unsigned char* t) {
  int64_t last = -1;
  if (U16(t) == 1) return static_cast<int64_t>(U16(t + 2)) - 1;
  if (U16(t) == 2)
    for (uint32_t i = 0, n = U16(t + 2); i < n; ++i) {
      // A range holds first glyph, last glyph and the index of the first: glyphs 10 to 14 from
      // index 3 end at 3 + 14 - 10 = 7. A range whose last is below its first holds no glyph and
      // is passed over.
      const unsigned char* r = t + 4 + 6 * i;
      if (U16(r + 2) >= U16(r)) last = std::max<int64_t>(last, int64_t{U16(r + 4)} + U16(r + 2) - U16(r));
    }
  return last;
}

// The pair adjustments stb_truetype reads from GPOS stay inside the table.
bool PairKerningReadable(const unsigned char* d, const Table& gpos) {
  const uint64_t end = static_cast<uint64_t>(gpos.at) + gpos.length;
  if (!Inside(gpos.at, 10, end)) return false;
  const unsigned char* g = d + gpos.at;
  if (U16(g) != 1 || U16(g + 2) != 0) return true;  // not read
  const uint64_t list = gpos.at + uint64_t{U16(g + 8)};
  if (!Inside(list, 2, end) || !Inside(list, 2 + 2ull * U16(d + list), end)) return false;
  for (uint32_t i = 0, n = U16(d + list); i < n; ++i) {
    // Offsets count from their parent: a lookup from the list, a subtable from its lookup, a pair
    // set from its subtable.
    const uint64_t lookup = list + U16(d + list + 2 + 2 * i);
    if (!Inside(lookup, 6, end)) return false;
    if (U16(d + lookup) != 2) continue;
    const uint32_t subtables = U16(d + lookup + 4);
    if (!Inside(lookup, 6 + 2ull * subtables, end)) return false;
    for (uint32_t s = 0; s < subtables; ++s) {
      const uint64_t at = lookup + U16(d + lookup + 6 + 2 * s);
      if (!Inside(at, 16, end) || !GlyphSetReadable(d, at + U16(d + at + 2), end, false)) return false;
      const unsigned char* t = d + at;
      if (U16(t + 4) != 4 || U16(t + 6) != 0) continue;  // value formats stb_truetype does not read
      if (U16(t) == 1) {
        const uint32_t sets = U16(t + 8);
        // The coverage index of a glyph picks its pair set, so the largest index has to be below
        // the number of sets.
        if (!Inside(at, 10 + 2ull * sets, end) || LastCoverageIndex(t + U16(t + 2)) >= sets) return false;
        for (uint32_t p = 0; p < sets; ++p) {
          const uint64_t set = at + U16(t + 10 + 2 * p);
          if (!Inside(set, 2, end) || !Inside(set, 2 + 4ull * U16(d + set), end)) return false;
        }
      } else if (U16(t) == 2) {
        // Two class tables and a matrix of one two-byte value for each pair of classes, after 16
        // bytes of header.
        if (!GlyphSetReadable(d, at + U16(t + 8), end, true) || !GlyphSetReadable(d, at + U16(t + 10), end, true) ||
            !Inside(at, 16 + 2ull * U16(t + 12) * U16(t + 14), end))
          return false;
      }
    }
  }
  return true;
}

}  // namespace

// Decodes the UTF-8 character at text[at] and moves at past it; at must be below length. A broken
// or cut sequence gives U+FFFD and moves on by one byte, so a loop over the text makes progress on
// any input and picks up again at the next good character.
uint32_t NextChar(const char* text, size_t length, size_t& at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  const int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || at + len > length) {
    ++at;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
  for (int k = 1; k < len; ++k) {
    const unsigned char b = static_cast<unsigned char>(text[at + k]);
    if ((b & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    // Each further byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 gives 0xE9.
    cp = (cp << 6) | (b & 0x3F);
  }
  at += len;
  return cp;
}

FontFace::FontFace(std::string file, int index) : file_(std::move(file)), index_(index) {}

FontFace::FontFace(std::string name, std::vector<unsigned char> bytes, int index)
    : file_(std::move(name)), index_(index), held_(std::move(bytes)) {
  if (held_.empty()) return;
  bytes_ = held_.data();
  size_ = held_.size();
}

FontFace::~FontFace() {
  if (bytes_ && held_.empty()) munmap(const_cast<unsigned char*>(bytes_), size_);
}

// A failed attempt leaves bytes_ null, so a later call tries again. Once mapped, the file stays so
// until the destructor, because info_ points into it.
bool FontFace::Map() {
  if (bytes_) return true;
  int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  void* p = MAP_FAILED;
  // An empty file cannot be mapped, and stb_truetype keeps its offsets as int, which sets the
  // upper limit.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT32_MAX)
    p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping keeps the file
  if (p == MAP_FAILED) return false;
  bytes_ = static_cast<const unsigned char*>(p);
  size_ = static_cast<size_t>(st.st_size);
  return true;
}

bool FontFace::Load() {
  if (info_) return true;
  if (!bytes_ || loadFailed_) return false;
  auto fail = [&](const std::string& why) {
    Log::Warning("font \"" + file_ + "\" cannot be used: " + why);
    loadFailed_ = true;
    return false;
  };
  const unsigned char* d = bytes_;
  if (size_ < 12) return fail("too short for a font");
  // The face: the whole file, or one of a collection's.
  uint64_t face = 0;
  if (std::memcmp(d, "ttcf", 4) == 0) {
    const uint32_t version = U32(d + 4);
    if (version != 0x10000 && version != 0x20000) return fail("a font collection of an unknown version");
    if (index_ < 0 || static_cast<uint32_t>(index_) >= U32(d + 8) || !Inside(12, 4ull * (index_ + 1), size_))
      return fail("the collection has no face " + std::to_string(index_));
  } else if (index_ != 0) {
    return fail("not a collection, it has no face " + std::to_string(index_));
  }
  const int start = stbtt_GetFontOffsetForIndex(d, index_);
  if (start < 0) return fail("not a TrueType font");
  face = static_cast<uint64_t>(start);
  if (!Inside(face, 12, size_)) return fail("its face lies outside the file");
  const uint32_t count = U16(d + face + 4);
  if (!Inside(face + 12, 16ull * count, size_)) return fail("its table directory is cut short");
  Tables tables;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* e = d + face + 12 + 16 * i;
    const std::string tag(reinterpret_cast<const char*>(e), 4);
    const Table t{U32(e + 8), U32(e + 12)};
    if (!Inside(t.at, t.length, size_)) return fail("its table \"" + tag + "\" lies outside the file");
    tables.emplace(tag, t);  // the first of a tag, as it is looked up
  }
  for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
    if (!tables.count(tag)) return fail(std::string("it has no \"") + tag + "\" table (outlines in glyf are drawn)");
  const Table head = tables["head"], hhea = tables["hhea"], maxp = tables["maxp"], hmtx = tables["hmtx"];
  const Table loca = tables["loca"], cmap = tables["cmap"];
  glyf_ = tables["glyf"].length;
  if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || cmap.length < 4) return fail("a table is cut short");
  const uint32_t unitsPerEm = U16(d + head.at + 18), locaFormat = U16(d + head.at + 50);
  const uint32_t glyphs = U16(d + maxp.at + 4), metrics = U16(d + hhea.at + 34);
  if (unitsPerEm < 16 || unitsPerEm > 16384) return fail("its em has " + std::to_string(unitsPerEm) + " units");
  // Lines from its ascent, descent and gap: a label's height follows them.
  const int64_t ascent = S16(d + hhea.at + 4), descent = S16(d + hhea.at + 6), gap = S16(d + hhea.at + 8);
  if (ascent < descent || ascent - descent + gap > 4 * int64_t{unitsPerEm} || ascent - descent + gap < 0)
    return fail("its line height is damaged");
  if (locaFormat > 1 || glyphs == 0 || loca.length < (glyphs + 1ull) * (locaFormat ? 4 : 2))
    return fail("its glyph locations are damaged");
  if (metrics == 0 || metrics > glyphs || hmtx.length < 4ull * metrics + 2ull * (glyphs - metrics))
    return fail("its glyph widths are damaged");
  const uint32_t maps = U16(d + cmap.at + 2);
  if (cmap.length < 4 + 8ull * maps) return fail("its character map is cut short");
  for (uint32_t i = 0; i < maps; ++i)
    if (U32(d + cmap.at + 4 + 8 * i + 4) >= cmap.length) return fail("its character map is damaged");

  auto info = std::make_unique<stbtt_fontinfo>();
  if (!stbtt_InitFont(info.get(), d, start)) return fail("no character map for Unicode");
  if (!CharacterMapReadable(d, static_cast<uint32_t>(info->index_map), cmap))
    return fail("its character map is damaged");
  // Kerning that cannot be read safely is left out; the glyphs are still drawn.
  if (info->gpos && !PairKerningReadable(d, tables["GPOS"])) {
    Log::Warning("font \"" + file_ + "\": its kerning is damaged and left out");
    info->gpos = 0;
  }
  if (!info->gpos && info->kern) {
    const Table kern = tables["kern"];
    if (kern.length < 18 || kern.length < 18 + 6ull * U16(d + kern.at + 10)) info->kern = 0;
  }
  glyphs_ = static_cast<int>(glyphs);
  points_.assign(glyphs, 0);
  nesting_.assign(glyphs, 0);
  info_ = std::move(info);
  return true;
}

int FontFace::Glyph(uint32_t codepoint) const {
  if (!info_ || codepoint > 0x10FFFF) return 0;
  const int g = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
  // The character map can name glyphs beyond the font's count. They become glyph 0, the missing
  // glyph, as does a character the font lacks, so the result can index points_ once the font is
  // loaded.
  return g > 0 && g < glyphs_ ? g : 0;
}

bool FontFace::HasGlyph(uint32_t codepoint) const { return Glyph(codepoint) != 0; }

uint32_t FontFace::GlyphPoints(int glyph, int depth) const {
  if (glyph < 0 || glyph >= glyphs_) return 1;  // none: stb_truetype draws nothing for it
  // Not kept when it only goes too deep from here: it may be fine when reached from above. A glyph
  // already read is judged by how deep its components go below it, so that no chain of glyphs,
  // each looked at on its own first, nests deeper than stb_truetype's reading may go.
  if (points_[glyph])
    return points_[glyph] == kDamaged || depth + nesting_[glyph] <= kMaxGlyphDepth ? points_[glyph] : kDamaged;
  if (depth > kMaxGlyphDepth) return kDamaged;
  const unsigned char* d = bytes_;
  const stbtt_fontinfo& info = *info_;
  uint64_t from, to;
  if (info.indexToLocFormat == 0) {
    from = 2ull * U16(d + info.loca + 2 * glyph);
    to = 2ull * U16(d + info.loca + 2 * glyph + 2);
  } else {
    from = U32(d + info.loca + 4 * glyph);
    to = U32(d + info.loca + 4 * glyph + 4);
  }
  uint32_t points = kDamaged;
  if (from == to) {
    points = 1;  // an empty glyph (a space)
  } else if (from < to && to <= glyf_ && to - from >= 10) {
    const unsigned char* g = d + info.glyf + from;
    const uint64_t length = to - from;
    const int contours = S16(g);
    if (contours > 0) {
      // End points rising one by one, then instructions, flags and coordinates within the glyph.
      uint64_t at = 10 + 2ull * contours;
      bool ok = at + 2 <= length;
      int last = -1, lastStart = 0;
      for (int c = 0; ok && c < contours; ++c) {
        const int end = U16(g + 10 + 2 * c);
        ok = end > last;
        lastStart = last + 1;
        last = end;
      }
      if (ok) {
        at += 2 + U16(g + at);
        uint64_t xs = 0, ys = 0;
        unsigned char lastFlags = 0;
        for (int p = 0; ok && p <= last;) {
          ok = at < length;
          if (!ok) break;
          const unsigned char flags = g[at++];
          int repeat = 1;
          if (flags & 8) {
            ok = at < length;
            if (!ok) break;
            repeat += g[at++];
          }
          repeat = std::min(repeat, last + 1 - p);
          xs += static_cast<uint64_t>(repeat) * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
          ys += static_cast<uint64_t>(repeat) * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
          p += repeat;
          lastFlags = flags;
        }
        // A last contour of one point off the curve: stb_truetype looks at the point after it.
        if (lastStart == last && !(lastFlags & 1)) ok = false;
        if (ok && at + xs + ys <= length) points = static_cast<uint32_t>(last + 1 + 2 * contours);
      }
    } else if (contours < 0) {
      // Components, each an offset glyph (points matched to points are not read: refused).
      uint64_t at = 10, total = 0;
      int below = 0;
      for (bool more = true; more;) {
        if (at + 4 > length) break;
        const uint16_t flags = U16(g + at);
        const int part = U16(g + at + 2);
        at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
        const uint32_t inner = GlyphPoints(part, depth + 1);
        if (!(flags & 2) || at > length || inner == kDamaged) {
          total = kDamaged;
          break;
        }
        total += inner;
        if (part < glyphs_) below = std::max(below, 1 + nesting_[part]);
        more = flags & 0x20;
        if (!more) points = total <= kMaxGlyphPoints ? static_cast<uint32_t>(total) : kDamaged;
      }
      if (total == kDamaged) points = kDamaged;
      nesting_[glyph] = static_cast<uint8_t>(below);
    } else {
      points = 1;
    }
  }
  if (points != kDamaged && points > kMaxGlyphPoints) points = kDamaged;
  points_[glyph] = points;
  return points;
}

bool FontFace::GlyphReadable(int glyph) const { return GlyphPoints(glyph, 0) != kDamaged; }

FontFace::Metrics FontFace::MetricsAt(int pixels) const {
  Metrics m;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  const int64_t unitsPerEm = U16(bytes_ + info_->head + 18);
  const int64_t scale = DivFix(int64_t{pixels} * 64, unitsPerEm);
  m.scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(pixels));
  m.ascent = Ceil26(MulFix(ascent, scale));
  m.height = Ceil26(MulFix(int64_t{ascent} - descent, scale));
  m.lineskip = Ceil26(MulFix(int64_t{ascent} - descent + gap, scale));
  m.limit = 4 * static_cast<int>(std::ceil(m.scale * static_cast<float>(unitsPerEm))) + 16;
  return m;
}

// Pen positions are fractional pixels: advances and kerning are added unrounded, and a glyph is
// rasterised at its fraction of a pixel.
template <class Each>
void FontFace::EachGlyph(const char* text, size_t length, const Metrics& m, Each each) const {
  float x = 0;
  int previous = -1;
  for (size_t at = 0; at < length;) {
    const uint32_t c = NextChar(text, length, at);
    if (c == kBomNative || c == kBomSwapped) continue;
    const int glyph = Glyph(c);
    // A damaged font's widths and kerning could run a label to millions of pixels: each is kept
    // within what a sound font's glyph is.
    const float limit = static_cast<float>(m.limit);
    if (previous >= 0)
      x += std::clamp(m.scale * static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), previous, glyph)), -limit,
                      limit);
    previous = glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    const float before = x;
    x += std::clamp(m.scale * static_cast<float>(advance), 0.0f, limit);
    if (!each(glyph, before, x)) return;
  }
}

FontFace::Line FontFace::Lay(const char* text, size_t length, const Metrics& m, int measureWidth) const {
  Line line;
  float x = 0;
  int minx = 0, maxx = 0, miny = 0, maxy = m.height;
  EachGlyph(text, length, m, [&](int glyph, float before, float after) {
    const float pen = std::floor(before);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (GlyphReadable(glyph))
      stbtt_GetGlyphBitmapBoxSubpixel(info_.get(), glyph, m.scale, m.scale, before - pen, 0, &x0, &y0, &x1, &y1);
    // A box further out than any sound glyph's is not drawn (Draw leaves such a glyph out).
    if (std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1)}) > m.limit) x0 = y0 = x1 = y1 = 0;
    const int left = static_cast<int>(pen);
    minx = std::min(minx, left + x0);
    maxx = std::max(maxx, left + x1);
    miny = std::min(miny, m.ascent + y0);
    maxy = std::max(maxy, m.ascent + y1);
    x = after;
    if (measureWidth > 0) {
      const int width = std::max(maxx, static_cast<int>(std::floor(x))) - minx;
      if (width <= measureWidth) ++line.fits;
      if (width >= measureWidth) return false;
    }
    return true;
  });
  maxx = std::max(maxx, static_cast<int>(std::floor(x)));  // a line of spaces is as wide as they are
  line.w = maxx - minx;
  line.h = maxy - miny;
  line.xstart = minx < 0 ? -minx : 0;
  line.ystart = miny < 0 ? -miny : 0;
  return line;
}

void FontFace::Draw(SDL_Surface* surface, const char* text, size_t length, const Metrics& m, int x0, int y0,
                    Uint32 ink) const {
  const int limit = m.limit;
  std::vector<unsigned char> coverage;
  EachGlyph(text, length, m, [&](int glyph, float before, float) {
    const float pen = std::floor(before), shift = before - pen;
    stbtt_vertex* vertices = nullptr;
    const int count = GlyphReadable(glyph) ? stbtt_GetGlyphShape(info_.get(), glyph, &vertices) : 0;
    if (count <= 0) {
      if (vertices) stbtt_FreeShape(info_.get(), vertices);
      return true;
    }
    // The bitmap holds every point of the outline, whatever box the glyph claims.
    int lx = INT32_MAX, ly = INT32_MAX, hx = INT32_MIN, hy = INT32_MIN;
    for (int i = 0; i < count; ++i) {
      const stbtt_vertex& v = vertices[i];
      lx = std::min({lx, int{v.x}, v.type == STBTT_vcurve ? int{v.cx} : int{v.x}});
      hx = std::max({hx, int{v.x}, v.type == STBTT_vcurve ? int{v.cx} : int{v.x}});
      ly = std::min({ly, int{v.y}, v.type == STBTT_vcurve ? int{v.cy} : int{v.y}});
      hy = std::max({hy, int{v.y}, v.type == STBTT_vcurve ? int{v.cy} : int{v.y}});
    }
    const int bx0 = static_cast<int>(std::floor(lx * m.scale + shift)) - 1;
    const int bx1 = static_cast<int>(std::ceil(hx * m.scale + shift)) + 1;
    const int by0 = static_cast<int>(std::floor(-hy * m.scale)) - 1;
    const int by1 = static_cast<int>(std::ceil(-ly * m.scale)) + 1;
    const int w = bx1 - bx0, h = by1 - by0;
    if (w > 0 && h > 0 && w <= limit && h <= limit) {
      coverage.assign(static_cast<size_t>(w) * h, 0);
      stbtt__bitmap bitmap{w, h, w, coverage.data()};
      stbtt_Rasterize(&bitmap, 0.35f, vertices, count, m.scale, m.scale, shift, 0, bx0, by0, 1, nullptr);
      // Into the label, clipped to it; where glyphs overlap the stronger coverage holds.
      const int left = x0 + static_cast<int>(pen) + bx0, top = y0 + m.ascent + by0;
      for (int row = std::max(0, -top); row < h && top + row < surface->h; ++row) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + (top + row) * surface->pitch);
        for (int col = std::max(0, -left); col < w && left + col < surface->w; ++col) {
          const Uint32 a = coverage[static_cast<size_t>(row) * w + col];
          if (a > (out[left + col] >> 24)) out[left + col] = a << 24 | ink;
        }
      }
    }
    stbtt_FreeShape(info_.get(), vertices);
    return true;
  });
}

namespace {
// The top byte stays zero, which Draw relies on when it joins the coverage to this colour as
// alpha.
Uint32 Rgb(SDL_Color ink) { return Uint32{ink.r} << 16 | Uint32{ink.g} << 8 | ink.b; }

SDL_Surface* Blank(int w, int h, SDL_Color ink) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // The ink's colour everywhere, uncovered: the label is its colour, its glyphs in alpha.
  const Uint32 colour = Rgb(ink);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    std::fill(row, row + w, colour);
  }
  return s;
}
}  // namespace

// Text ends at its first zero byte even if the string is longer, here as in both render methods,
// so they agree on the size.
void FontFace::Size(const std::string& text, int pixels, int& w, int& h) const {
  w = h = 0;
  if (!info_ || pixels < 1) return;
  const Line line = Lay(text.c_str(), std::strlen(text.c_str()), MetricsAt(pixels));
  w = line.w;
  h = line.h;
}

// Lays the line out first to learn its box, then draws into a surface of that size. The surface is
// not kept here and passes to the caller; it is null when the box is empty or SDL cannot make it.
SDL_Surface* FontFace::Render(const std::string& text, int pixels, SDL_Color ink) const {
  if (!info_ || pixels < 1) return nullptr;
  const Metrics m = MetricsAt(pixels);
  const size_t length = std::strlen(text.c_str());
  const Line line = Lay(text.c_str(), length, m);
  SDL_Surface* s = Blank(line.w, line.h, ink);
  if (s) Draw(s, text.c_str(), length, m, line.xstart, line.ystart, Rgb(ink));
  return s;
}

namespace {

// Characters that a line may not start with: closing punctuation, Chinese and Western.
bool ClosesSomething(uint32_t c) {
  switch (c) {
    case ',':
    case '.':
    case ';':
    case ':':
    case '!':
    case '?':
    case ')':
    case ']':
    case '}':
    case '%':
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF09:
    case 0xFF3D:
    case 0x300D:
    case 0x300F:
    case 0x300B:
    case 0x3009:
    case 0x3011:
    case 0x201D:
    case 0x2019:
    case 0x2026:
    case 0xFF05:
      return true;
    default:
      return false;
  }
}

bool IsDigit(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

// Part of a number as it is read: its digits, and a point, comma or per cent sign beside a digit.
bool InNumber(const std::vector<uint32_t>& chars, size_t i) {
  const uint32_t c = chars[i];
  if (IsDigit(c)) return true;
  if (c != '.' && c != ',' && c != '%' && c != 0xFF05) return false;
  return (i > 0 && IsDigit(chars[i - 1])) || (i + 1 < chars.size() && IsDigit(chars[i + 1]) && c != '%');
}

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::pair<size_t, size_t>> FontFace::Lines(const std::string& text, int pixels, int wrapWidth) const {
  std::vector<std::pair<size_t, size_t>> lines;  // [start, end) of each, in bytes
  if (!info_ || pixels < 1 || wrapWidth < 0) return lines;
  const Metrics m = MetricsAt(pixels);
  const char* s = text.c_str();
  const size_t length = std::strlen(s);

  // The characters and where each starts, so that a cut can be moved back by characters.
  std::vector<uint32_t> chars;
  std::vector<size_t> starts;
  for (size_t at = 0; at < length;) {
    starts.push_back(at);
    chars.push_back(NextChar(s, length, at));
  }
  starts.push_back(length);
  auto charAt = [&](size_t byte) {
    return static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), byte) - starts.begin());
  };

  // Lines: as many characters as fit, cut back to just after the last space or tab among them;
  // a line break ends a line (and is not drawn); a word longer than the width is cut inside.
  // Where a line is cut between two characters, the cut is moved back so that a number is never
  // split, a line never starts with closing punctuation, and the last line is never one
  // character alone (a Chinese sentence's last character left hanging).
  for (size_t at = 0; at < length;) {
    const size_t start = at;
    size_t end = std::string::npos, saved = std::string::npos;
    int fit = wrapWidth > 0 ? std::max(1, Lay(s + at, length - at, m, wrapWidth).fits) : 0;
    for (int n = 0; at < length;) {
      const uint32_t c = NextChar(s, length, at);
      if (c == kBomNative || c == kBomSwapped) continue;
      ++n;
      const bool delimiter = wrapWidth > 0 ? IsSpace(c) : c == '\n';
      if (delimiter) {
        saved = at;
        if (c == '\n' || c == '\r') {
          end = at - 1;
          break;
        }
      }
      if (n == fit) break;
    }
    if (saved != std::string::npos && at < length) {
      at = saved;
    } else if (end == std::string::npos && at < length) {
      at = starts[BetterCut(chars, charAt(start), charAt(at))];
    }
    lines.emplace_back(start, end != std::string::npos ? end : at);
  }
  return lines;
}

size_t FontFace::BetterCut(const std::vector<uint32_t>& chars, size_t first, size_t cut) {
  // The line must keep at least one character; every rule below gives way to that.
  auto allowed = [&](size_t c) { return c > first; };
  size_t best = cut;
  // The rest of the text after the cut: one character alone (spaces aside) takes one more along.
  size_t rest = 0;
  for (size_t i = cut; i < chars.size() && chars[i] != '\n'; ++i) rest += IsSpace(chars[i]) ? 0 : 1;
  if (rest == 1 && allowed(best - 1) && best - 1 > first + 1) --best;
  for (int guard = 0; guard < 8; ++guard) {
    size_t next = best;
    if (InNumber(chars, best) && InNumber(chars, best - 1)) {
      while (next > first && InNumber(chars, next - 1)) --next;  // the number goes down whole
    } else if (ClosesSomething(chars[best])) {
      next = best - 1;  // the punctuation takes the character before it along
    }
    if (next == best) break;
    if (!allowed(next)) return best;
    best = next;
  }
  return best;
}

SDL_Surface* FontFace::RenderWrapped(const std::string& text, int pixels, SDL_Color ink, int wrapWidth,
                                     TextAlign align) const {
  if (!info_ || pixels < 1 || wrapWidth < 0) return nullptr;
  const Metrics m = MetricsAt(pixels);
  const char* s = text.c_str();
  const size_t length = std::strlen(s);
  const Line whole = Lay(s, length, m);
  if (whole.w == 0) return nullptr;

  std::vector<std::pair<size_t, size_t>> lines = Lines(text, pixels, wrapWidth);
  if (lines.empty()) lines.emplace_back(0, 0);

  int width = whole.w;
  if (wrapWidth == 0) {
    if (lines.size() > 1) {
      width = 0;
      for (const auto& [from, to] : lines) width = std::max(width, Lay(s + from, to - from, m).w);
    }
  } else if (lines.size() <= 1 && align == TextAlign::Left) {
    width = std::min(wrapWidth, width);  // one line that was never cut keeps its own width
  } else {
    width = wrapWidth;
  }
  const int height = std::max(whole.h, m.lineskip) + m.lineskip * static_cast<int>(lines.size() - 1);
  SDL_Surface* out = Blank(width, height, ink);
  if (!out) return nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto [from, to] = lines[i];
    const Line line = Lay(s + from, to - from, m);
    const int offset = align == TextAlign::Right    ? width - line.w
                       : align == TextAlign::Center ? width / 2 - line.w / 2
                                                    : 0;
    Draw(out, s + from, to - from, m, line.xstart + offset, line.ystart + static_cast<int>(i) * m.lineskip, Rgb(ink));
  }
  return out;
}

}  // namespace Engine
