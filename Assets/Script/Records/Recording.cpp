/*
 * Turns a Recording into bytes and back. Encode writes a mark, a version, the run's header, the
 * paths, the inputs and the end through Writer, then four bytes of hash over all of that. Decode
 * tests the mark, the hash and the version, in that order, then reads the same fields in the same
 * order through Reader, so a field changed in one must be changed in the other. PathIndex and Add
 * fill the recording while a run is on.
 */
#include "Assets/Script/Records/Recording.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Script::Records {

namespace {

constexpr uint8_t kMagic[4] = {'R', 'F', 'R', 'C'};
constexpr size_t kMaxPaths = 4096;
constexpr size_t kMaxPathLength = 512;

uint32_t Fnv32(const uint8_t* data, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) {
    h ^= data[i];
    h *= 16777619u;
  }
  return h;
}

class Writer {
 public:
  void Byte(uint8_t b) { out.push_back(b); }
  // Seven bits a byte, lowest first, with the high bit set while more follow: 300 goes out as 0xAC
  // 0x02, and a 64-bit value takes ten bytes at most.
  void Number(uint64_t v) {
    while (v >= 0x80) {
      out.push_back(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
  }
  // Folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and a small negative
  // stays one byte; cast as it is, -1 would take ten.
  void Signed(int64_t v) { Number((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Text(const std::string& s) {
    Number(s.size());
    out.insert(out.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> out;
};

// Reads up to `end`, not to the end of the vector, so the hash bytes stay out of reach. It keeps a
// reference: the bytes must outlive it.
class Reader {
 public:
  Reader(const std::vector<uint8_t>& bytes, size_t end) : bytes_(bytes), end_(end) {}
  bool Byte(uint8_t& b) {
    if (at_ >= end_) return false;
    b = bytes_[at_++];
    return true;
  }
  bool Number(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Signed(int64_t& v) {
    uint64_t u = 0;
    if (!Number(u)) return false;
    // Undoes Writer::Signed: 3 gives 1 ^ -1, which is -2.
    v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    return true;
  }
  bool Int(int& v) {
    int64_t s = 0;
    if (!Signed(s) || s < INT32_MIN || s > INT32_MAX) return false;
    v = static_cast<int>(s);
    return true;
  }
  bool Text(std::string& s) {
    uint64_t n = 0;
    // The length is tested against what is left before the bytes are touched; at_ never passes
    // end_, so the subtraction cannot wrap.
    if (!Number(n) || n > kMaxPathLength || n > end_ - at_) return false;
    s.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == end_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t end_;
  size_t at_ = 0;
};

const char* EndName(RunEnd end) {
  switch (end) {
    case RunEnd::Won:
      return "won";
    case RunEnd::Lost:
      return "lost";
    case RunEnd::Quit:
      return "left";
    case RunEnd::None:
      break;
  }
  return "not ended";
}

}  // namespace

std::string EndState::Describe() const {
  char text[256];
  std::snprintf(text, sizeof text,
                "%s at level %d after %d turns: money %d, attribute %d, enemy health %d, banked %d, %u frames",
                EndName(end), level + 1, turns, money, attribute, enemyHealth, banked, frames);
  return text;
}

std::string SeedText(uint64_t seed) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(seed));
  return text;
}

int Recording::PathIndex(const std::string& path) {
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] == path) return static_cast<int>(i);
  paths.push_back(path);
  return static_cast<int>(paths.size()) - 1;
}

void Recording::Add(uint32_t frame, RecordedInput::Kind kind, int path) {
  // Once full, later inputs are dropped and none before them, so what is kept is the beginning
  // without gaps.
  if (inputs.size() >= kMaxInputs) {
    cut = true;
    return;
  }
  inputs.push_back({frame, kind, path});
}

std::vector<uint8_t> Recording::Encode() const {
  Writer w;
  for (uint8_t b : kMagic) w.Byte(b);
  w.Byte(kVersion);
  w.Signed(world);
  w.Number(seed);
  w.Number(draws);
  w.Number(dataHash);
  w.Number(runSeed);
  w.Signed(date);
  w.Byte(static_cast<uint8_t>((daily ? 1 : 0) | (cut ? 2 : 0)));
  w.Signed(dailyDay);
  w.Number(equipment.size());
  for (int e : equipment) w.Signed(e);
  w.Number(paths.size());
  for (const std::string& p : paths) w.Text(p);
  w.Number(inputs.size());
  uint32_t last = 0;
  for (const RecordedInput& in : inputs) {
    // Needs the inputs in frame order: 100, 130, 130 go out as 100, 30, 0. An earlier frame after
    // a later one would wrap to a huge difference, which Decode refuses.
    w.Number(in.frame - last);
    last = in.frame;
    w.Byte(in.kind);
    if (in.kind <= RecordedInput::Release) w.Number(static_cast<uint64_t>(in.path));
  }
  w.Byte(static_cast<uint8_t>(end.end));
  for (int v : {end.level, end.turns, end.money, end.attribute, end.enemyHealth, end.banked}) w.Signed(v);
  w.Number(end.frames);
  const uint32_t check = Fnv32(w.out.data(), w.out.size());
  for (int i = 0; i < 4; ++i) w.Byte(static_cast<uint8_t>(check >> (8 * i)));
  return w.out;
}

std::optional<Recording> Recording::Decode(const std::vector<uint8_t>& bytes, std::string& why) {
  // Nine bytes are the mark, the version and the hash; with fewer, the subtraction and the fixed
  // indexes below would leave the data.
  if (bytes.size() < 9 || !std::equal(kMagic, kMagic + 4, bytes.begin())) {
    why = "not a recording of a run";
    return std::nullopt;
  }
  const size_t body = bytes.size() - 4;
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<uint32_t>(bytes[body + static_cast<size_t>(i)]) << (8 * i);
  // Tested before the version, so a damaged version byte is told as damage and not as another
  // version.
  if (Fnv32(bytes.data(), body) != stored) {
    why = "the recording is damaged (its check does not match its contents)";
    return std::nullopt;
  }
  if (bytes[4] != kVersion) {
    why = "the recording is of version " + std::to_string(bytes[4]) + ", this game reads version " +
          std::to_string(kVersion);
    return std::nullopt;
  }
  Reader r(bytes, body);
  uint8_t b = 0;
  for (int i = 0; i < 5; ++i) r.Byte(b);
  Recording rec;
  uint64_t count = 0;
  uint8_t flags = 0;
  bool ok = r.Int(rec.world) && r.Number(rec.seed) && r.Number(rec.draws) && r.Number(rec.dataHash) &&
            r.Number(rec.runSeed) && r.Int(rec.date) && r.Byte(flags) && r.Signed(rec.dailyDay) && r.Number(count) &&
            count <= 64;
  rec.daily = flags & 1;
  rec.cut = flags & 2;
  for (uint64_t i = 0; ok && i < count; ++i) {
    int e = 0;
    ok = r.Int(e);
    rec.equipment.push_back(e);
  }
  ok = ok && r.Number(count) && count <= kMaxPaths;
  for (uint64_t i = 0; ok && i < count; ++i) {
    std::string p;
    ok = r.Text(p);
    rec.paths.push_back(std::move(p));
  }
  ok = ok && r.Number(count) && count <= kMaxInputs;
  uint32_t frame = 0;
  for (uint64_t i = 0; ok && i < count; ++i) {
    uint64_t delta = 0;
    uint8_t kind = 0;
    // The bound on delta keeps frame from wrapping, and kind is checked before it is cast to the
    // enum.
    ok = r.Number(delta) && delta <= UINT32_MAX - frame && r.Byte(kind) && kind <= RecordedInput::VideoEnded;
    if (!ok) break;
    frame += static_cast<uint32_t>(delta);
    RecordedInput in{frame, static_cast<RecordedInput::Kind>(kind), -1};
    if (kind <= RecordedInput::Release) {
      uint64_t path = 0;
      // The paths are read before the inputs so that the index can be checked here; a replay uses
      // it without a further check.
      ok = r.Number(path) && path < rec.paths.size();
      in.path = static_cast<int>(path);
    }
    rec.inputs.push_back(in);
  }
  uint8_t end = 0;
  uint64_t frames = 0;
  // AtEnd refuses bytes left over between the last field and the hash.
  ok = ok && r.Byte(end) && end <= static_cast<uint8_t>(RunEnd::Quit) && r.Int(rec.end.level) && r.Int(rec.end.turns) &&
       r.Int(rec.end.money) && r.Int(rec.end.attribute) && r.Int(rec.end.enemyHealth) && r.Int(rec.end.banked) &&
       r.Number(frames) && frames <= UINT32_MAX && r.AtEnd();
  if (!ok) {
    why = "the recording's contents do not read as a recording";
    return std::nullopt;
  }
  rec.end.end = static_cast<RunEnd>(end);
  rec.end.frames = static_cast<uint32_t>(frames);
  return rec;
}

}  // namespace Script::Records
