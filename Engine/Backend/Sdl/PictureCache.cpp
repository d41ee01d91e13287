/*
 * Keeps rasterised pictures as files in one folder and hands their pixels back on a later call.
 * Key hashes the SVG, the size asked for and the versions into a file name. LoadInto checks the
 * header, the file's length and then the pixel checksum before it accepts a file; Load is the same
 * path into a new surface. Store writes a temporary file, renames it into place and then trims the
 * folder. Both go through FolderIsOwn first, whose one look at the folder is remembered in looked_
 * and refused_, while broken_ stops further storing but not reading.
 */
#include "Engine/Backend/Sdl/PictureCache.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'R', 'F', 'P', 'X'};
constexpr int kMaxSide = 8192;  // as large as the renderer ever rasterises
// Temporary files older than this are left over from a start that crashed while writing.
constexpr auto kStaleTemp = std::chrono::minutes(10);

// The header in front of the pixels, written as it lies in memory: the cache never leaves this machine.
struct Header {
  char magic[4];
  uint32_t version;
  uint64_t key;
  uint64_t sourceBytes;
  uint32_t w, h;            // the size asked for
  uint32_t pixelW, pixelH;  // the size of the pixels that follow, 4 bytes each, row after row
  uint64_t pixelSum;        // PixelSum of them
};
// 4 + 4 + 8 + 8 + 4 * 4 + 8 = 48. LoadInto works out the expected file length from this size, and
// the raw write in Store would put any padding bytes into the file.
static_assert(sizeof(Header) == 48, "the header has no padding");

// A checksum of pixel rows as fast as the file is read: 8 bytes at a time in four lanes, each
// step a bijection of its lane, so any one damaged word changes the sum.
class PixelSum {
 public:
  // Takes 32 bytes a turn, then single words into lane 0, then single bytes into lane 1. A row of
  // 11 pixels is 44 bytes: one turn of 32, one word of 8 and 4 single bytes. Only the row's own
  // bytes are summed, never the padding up to the pitch, so Store and LoadInto agree even when
  // their surfaces have different pitches.
  void Row(const Uint8* row, size_t bytes) {
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32)
      for (int l = 0; l < 4; ++l) lanes_[l] = Step(lanes_[l], Word(row + i + 8 * l));
    for (; i + 8 <= bytes; i += 8) lanes_[0] = Step(lanes_[0], Word(row + i));
    for (; i < bytes; ++i) lanes_[1] = Step(lanes_[1], row[i]);
    ++rows_;
  }
  // Folds the four lanes into one number, starting from the row count. The lanes themselves are
  // left as they are.
  uint64_t Value() const {
    uint64_t h = rows_;
    for (uint64_t l : lanes_) h = Step(h, l);
    return h;
  }

 private:
  // Copied rather than read through a cast pointer, since a row need not be aligned for 8-byte
  // reads.
  static uint64_t Word(const Uint8* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  // Multiplying by an odd number and xoring with a right-shifted copy can both be undone in 64
  // bits, so two different words on the same lane value never give the same result. An even
  // multiplier would lose that.
  static uint64_t Step(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
  }
  uint64_t lanes_[4] = {1, 2, 3, 4};
  uint64_t rows_ = 0;
};

// True for an empty string as well; OwnName checks the length first. Capitals are refused because
// FileOf writes lower-case digits.
bool IsHex(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
bool IsDecimal(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the tag file says: the standard's signature, and whose it is.
constexpr const char* kTagText =
    "Signature: 8a477f597d28d172789f06886806bc55\n"
    "# Ring Fight's rasterised pictures: any file here may be removed; they are made again.\n";

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Takes the hash so far as its start, so that Key can chain the SVG's bytes and the numbers after
// them into one value.
uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * kFnvPrime;
  return hash;
}

class File {
 public:
  File(const std::string& path, const char* mode) : f_(std::fopen(path.c_str(), mode)) {}
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  explicit operator bool() const { return f_ != nullptr; }
  std::FILE* get() const { return f_; }
  // Answers whether the close went well, and true when nothing is open. Buffered bytes may reach
  // the disk only here, so a writer has to check it. Clearing f_ keeps the destructor from closing
  // a second time.
  bool Close() {
    if (!f_) return true;
    bool ok = std::fclose(f_) == 0;
    f_ = nullptr;
    return ok;
  }

 private:
  std::FILE* f_;
};

}  // namespace

PictureCache::PictureCache(std::string folder, uint64_t capBytes) : folder_(std::move(folder)), cap_(capBytes) {
  if (!folder_.empty()) FolderIsOwn();
}

// Decides what Trim may delete and whether an untagged folder can be taken over, so it must match
// the names FileOf and Store make. For "0123456789abcdef.px.tmp.1234.7" the rest is ".tmp.1234.7",
// then "1234.7", which splits at its first dot into 1234 and 7. A further dot would land in the
// second part and fail IsDecimal.
bool PictureCache::OwnName(std::string_view name) {
  // "<16 hex digits>.px", or that and ".tmp.<pid>.<n>".
  if (name.size() < 19 || !IsHex(name.substr(0, 16)) || name.substr(16, 3) != kSuffix) return false;
  std::string_view rest = name.substr(19);
  if (rest.empty()) return true;
  if (rest.substr(0, 5) != ".tmp.") return false;
  rest.remove_prefix(5);
  const size_t dot = rest.find('.');
  return dot != std::string_view::npos && IsDecimal(rest.substr(0, dot)) && IsDecimal(rest.substr(dot + 1));
}

bool PictureCache::FolderIsOwn() {
  if (looked_) return !refused_;
  looked_ = true;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder_, ec);
  if (status.type() == fs::file_type::not_found) return true;  // made, and tagged, when first needed
  if (status.type() == fs::file_type::symlink) {
    refused_ = true;
    GiveUp("the picture cache folder " + folder_ + " is a symbolic link and is not used");
    return false;
  }
  if (status.type() != fs::file_type::directory) return true;  // MakeFolder gives up on it
  // The tag's own status is asked for without following links, so a symbolic link of that name
  // does not count as a tag.
  if (fs::is_regular_file(fs::symlink_status(fs::path(folder_) / kTagFile, ec))) return true;
  // Not tagged: the cache's own from before tags, if it holds nothing else (then it is tagged now).
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryEc;
    if (!OwnName(it->path().filename().string()) || !it->is_regular_file(entryEc) || it->is_symlink(entryEc)) {
      refused_ = true;
      GiveUp("the picture cache folder " + folder_ + " holds files that are not the cache's own and is not used");
      return false;
    }
  }
  if (ec) return true;  // unreadable: what happens next says so
  // Reached with an empty folder too, which is thereby taken over as the cache's own.
  std::ofstream(fs::path(folder_) / kTagFile) << kTagText;
  return true;
}

std::string PictureCache::DefaultFolder() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (const char* set = std::getenv("RINGFIGHT_CACHE")) return set;
  // A relative XDG_CACHE_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
    return (fs::path(xdg) / "ringfight" / "pictures").string();
  // An empty HOME is passed over, as it would give a path relative to the working directory.
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "ringfight" / "pictures").string();
  return {};
#endif
}

uint64_t PictureCache::Key(std::string_view svg, int w, int h) {
  uint64_t hash = Fnv(kFnvOffset, svg.data(), svg.size());
  const SDL_version* image = IMG_Linked_Version();
  // Six 32-bit values in a row with no padding, so hashing the array's memory is well defined. A
  // change of any of them gives another file name, and the old file stays until Trim removes it.
  const uint32_t extra[] = {static_cast<uint32_t>(w),  static_cast<uint32_t>(h),  kFormatVersion,
                            image ? image->major : 0u, image ? image->minor : 0u, image ? image->patch : 0u};
  return Fnv(hash, extra, sizeof extra);
}

std::string PictureCache::FileOf(std::string_view svg, int w, int h) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Key(svg, w, h)));
  // The 16 digits are zero-padded, which gives every picture's name exactly the 19 characters
  // OwnName and Trim count on.
  return (fs::path(folder_) / (name + std::string(kSuffix))).string();
}

SDL_Surface* PictureCache::Load(std::string_view svg, int w, int h) {
  SDL_Surface* s = nullptr;
  const bool read = LoadInto(svg, w, h, [&s](int pw, int ph, int& pitch) -> Uint8* {
    s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    pitch = s->pitch;
    return static_cast<Uint8*>(s->pixels);
  });
  // The surface may have been made and partly filled before the read failed, so it is freed here
  // instead of being handed out.
  if (!read && s) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
}

bool PictureCache::Has(std::string_view svg, int w, int h) const {
  if (folder_.empty() || refused_ || w <= 0 || h <= 0) return false;
  std::error_code ec;
  return fs::is_regular_file(FileOf(svg, w, h), ec);
}

bool PictureCache::LoadInto(std::string_view svg, int w, int h, const Destination& into) {
  if (folder_.empty() || w <= 0 || h <= 0 || !FolderIsOwn()) return false;
  const std::string path = FileOf(svg, w, h);
  File in(path, "rb");
  if (!in) return false;  // not kept (yet)
  // Closes the file before removing it, and returns false so that each failed check can simply
  // return its result.
  auto refuse = [&](const char* why = "") {
    in.Close();
    std::error_code ec;
    fs::remove(path, ec);
    Log::Info(std::string("a damaged picture cache file was removed") + why +
              "; the picture is rasterised afresh: " + path);
    return false;
  };
  Header head{};
  if (std::fread(&head, sizeof head, 1, in.get()) != 1) return refuse();
  // The key is compared although the name already holds it, which catches a file renamed by hand.
  // The SVG's length catches two SVGs of different lengths that share a key. The side limits keep
  // the size arithmetic below small.
  if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.version != kFormatVersion ||
      head.key != Key(svg, w, h) || head.sourceBytes != svg.size() || head.w != static_cast<uint32_t>(w) ||
      head.h != static_cast<uint32_t>(h) || head.pixelW < 1 || head.pixelH < 1 || head.pixelW > kMaxSide ||
      head.pixelH > kMaxSide)
    return refuse();
  const int pw = static_cast<int>(head.pixelW), ph = static_cast<int>(head.pixelH);
  const size_t row = static_cast<size_t>(pw) * 4;
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  // Checked before `into` is called, so nothing is allocated for a short or overlong file. A 100 x
  // 50 picture must be 48 + 400 * 50 = 20048 bytes.
  if (ec || size != sizeof(Header) + row * static_cast<size_t>(ph)) return refuse();
  int pitch = 0;
  Uint8* pixels = into(pw, ph, pitch);
  // Here the destination failed, not the file, so the file is kept.
  if (!pixels || pitch < static_cast<int>(row)) return false;
  bool read = true;
  // Rows without padding lie in memory just as in the file and are read in one go; otherwise row
  // by row, leaving the padding untouched.
  if (static_cast<size_t>(pitch) == row) {
    read = std::fread(pixels, row * static_cast<size_t>(ph), 1, in.get()) == 1;
  } else {
    for (int y = 0; y < ph && read; ++y)
      read = std::fread(pixels + static_cast<size_t>(y) * pitch, row, 1, in.get()) == 1;
  }
  if (!read) return refuse();
  PixelSum sum;
  for (int y = 0; y < ph; ++y) sum.Row(pixels + static_cast<size_t>(y) * pitch, row);
  if (sum.Value() != head.pixelSum) return refuse(" (its pixels fail their checksum)");
  // Used now: the last to be given back when the folder is over its cap.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return true;
}

void PictureCache::Store(std::string_view svg, int w, int h, SDL_Surface* surface) {
  if (!Enabled() || !surface || w <= 0 || h <= 0 || surface->w < 1 || surface->h < 1 || surface->w > kMaxSide ||
      surface->h > kMaxSide || !FolderIsOwn() || !MakeFolder())
    return;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  const std::string path = FileOf(svg, w, h);
  static std::atomic<int> written{0};
  // In the same folder as the final file, so the rename stays within one file system. The process
  // id and the counter keep two writers of the same picture from sharing a temporary file.
  const std::string temp = path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(written++);
  Header head{};
  std::memcpy(head.magic, kMagic, sizeof kMagic);
  head.version = kFormatVersion;
  head.key = Key(svg, w, h);
  head.sourceBytes = svg.size();
  head.w = static_cast<uint32_t>(w);
  head.h = static_cast<uint32_t>(h);
  head.pixelW = static_cast<uint32_t>(argb->w);
  head.pixelH = static_cast<uint32_t>(argb->h);
  const size_t row = static_cast<size_t>(argb->w) * 4;
  SDL_LockSurface(argb);
  PixelSum sum;
  for (int y = 0; y < argb->h; ++y)
    sum.Row(static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch, row);
  head.pixelSum = sum.Value();
  bool ok = false;
  {
    File out(temp, "wb");
    if (out) {
      ok = std::fwrite(&head, sizeof head, 1, out.get()) == 1;
      for (int y = 0; y < argb->h && ok; ++y)
        ok = std::fwrite(static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch, row, 1,
                         out.get()) == 1;
      // Close stands first so that it runs even after a failed write, and so that an error on
      // flushing counts as a failure.
      ok = out.Close() && ok;
    }
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  std::error_code ec;
  if (ok) fs::rename(temp, path, ec);
  // One failure gives up storing for the rest of the run; pictures already kept can still be
  // loaded.
  if (!ok || ec) {
    fs::remove(temp, ec);
    GiveUp("the picture cache folder " + folder_ + " cannot be written");
    return;
  }
  Trim();
}

bool PictureCache::MakeFolder() {
  if (made_) return true;
  std::error_code ec;
  const bool existed = fs::exists(fs::symlink_status(folder_, ec));
  fs::create_directories(folder_, ec);
  // The result of create_directories is not looked at: what counts is that a real directory, not a
  // link to one, is there now.
  if (!fs::is_directory(fs::symlink_status(folder_, ec))) {
    GiveUp("the picture cache folder " + folder_ + " cannot be made");
    return false;
  }
  // Made here: tagged as the cache's own (a folder that was there already was tagged when looked at).
  if (!existed) std::ofstream(fs::path(folder_) / kTagFile) << kTagText;
  made_ = true;
  return true;
}

// Runs after each successful Store. With a cap of 64 MB and three files of 30 MB, the total of 90
// is over, the oldest goes, and at 60 it stops. A picture larger than the cap by itself is removed
// again, even if just stored.
void PictureCache::Trim() {
  struct Kept {
    fs::path path;
    fs::file_time_type used;
    uintmax_t bytes;
  };
  std::vector<Kept> files;
  uintmax_t total = 0;
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    // Only files of the cache's own names, and never through a link.
    std::error_code fileEc;
    const std::string name = it->path().filename().string();
    if (!OwnName(name) || it->symlink_status(fileEc).type() != fs::file_type::regular) continue;
    const fs::file_time_type used = it->last_write_time(fileEc);
    if (fileEc) continue;
    // 19 characters is a finished picture; any longer own name is a temporary file. Those are not
    // counted towards the cap, and a recent one is left alone because another process may still be
    // writing it.
    if (name.size() == 19) {
      const uintmax_t bytes = it->file_size(fileEc);
      if (fileEc) continue;
      files.push_back({it->path(), used, bytes});
      total += bytes;
    } else if (now - used > kStaleTemp) {
      fs::remove(it->path(), fileEc);
    }
  }
  if (total <= cap_) return;
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& f : files) {
    if (total <= cap_) break;
    // The total drops only when a file was really removed; otherwise the next oldest is tried.
    if (fs::remove(f.path, ec)) total -= f.bytes;
  }
}

// Only the first reason is logged. Setting broken_ makes Enabled false, which Store checks before
// anything else.
void PictureCache::GiveUp(const std::string& why) {
  if (broken_) return;
  broken_ = true;
  Log::Info(why + "; pictures are rasterised at every start");
}

}  // namespace Engine
