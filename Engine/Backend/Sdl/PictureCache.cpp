/*
 * Turns an SVG and a size into a file path through Key and FileOf, and moves pixels between that
 * file and memory. LoadInto checks the header and the file's length before it asks for a
 * destination, and Load is LoadInto with a new surface as the destination. Store writes the header
 * and rows, renames the file into place and then calls Trim. A file's modification time stands for
 * its last use: LoadInto refreshes it and Trim sorts by it. GiveUp ends storing for this object,
 * but files already kept can still be read.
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
  // A second check beside the key: two SVGs whose 64-bit keys collide are still told apart if
  // their lengths differ.
  uint64_t sourceBytes;
  uint32_t w, h;            // the size asked for
  uint32_t pixelW, pixelH;  // the size of the pixels that follow, 4 bytes each, row after row
};
// 4 + 4 + 8 + 8 + 4 x 4 = 40. The struct goes to disk as raw bytes and LoadInto counts its size
// into the length it expects, so new fields mean a new kFormatVersion.
static_assert(sizeof(Header) == 40, "the header has no padding");

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a: xor in a byte, then multiply, wrapping at 64 bits. The running hash is passed in, so Key
// can chain the SVG's bytes and the numbers after them.
uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * kFnvPrime;
  return hash;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class File {
 public:
  File(const std::string& path, const char* mode) : f_(std::fopen(path.c_str(), mode)) {}
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  explicit operator bool() const { return f_ != nullptr; }
  std::FILE* get() const { return f_; }
  // fclose writes out what is still buffered, so its result belongs to the success of a write. A
  // second call, or one on a file that never opened, does nothing and answers true.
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

PictureCache::PictureCache(std::string folder, uint64_t capBytes) : folder_(std::move(folder)), cap_(capBytes) {}

std::string PictureCache::DefaultFolder() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (const char* set = std::getenv("RINGFIGHT_CACHE")) return set;
  // A relative XDG_CACHE_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
    return (fs::path(xdg) / "ringfight" / "pictures").string();
  // An empty HOME counts as unset, since joining to it would give a relative path.
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "ringfight" / "pictures").string();
  return {};
#endif
}

// Width and height are hashed as separate numbers in a fixed order, so one SVG at 100 x 200 and at
// 200 x 100 gets two keys.
uint64_t PictureCache::Key(std::string_view svg, int w, int h) {
  uint64_t hash = Fnv(kFnvOffset, svg.data(), svg.size());
  const SDL_version* image = IMG_Linked_Version();
  const uint32_t extra[] = {static_cast<uint32_t>(w),  static_cast<uint32_t>(h),  kFormatVersion,
                            image ? image->major : 0u, image ? image->minor : 0u, image ? image->patch : 0u};
  return Fnv(hash, extra, sizeof extra);
}

std::string PictureCache::FileOf(std::string_view svg, int w, int h) const {
  // 16 hex digits, padded with zeros, and the terminator take 17 of the 32 bytes.
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Key(svg, w, h)));
  return (fs::path(folder_) / (name + std::string(kSuffix))).string();
}

SDL_Surface* PictureCache::Load(std::string_view svg, int w, int h) {
  SDL_Surface* s = nullptr;
  // The callback runs only once the header and length have passed, so a plain miss allocates
  // nothing. If reading the pixels then fails, s is set but half filled, and is freed below.
  const bool read = LoadInto(svg, w, h, [&s](int pw, int ph, int& pitch) -> Uint8* {
    s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    pitch = s->pitch;
    return static_cast<Uint8*>(s->pixels);
  });
  if (!read && s) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
}

bool PictureCache::Has(std::string_view svg, int w, int h) const {
  if (folder_.empty() || w <= 0 || h <= 0) return false;
  std::error_code ec;
  return fs::is_regular_file(FileOf(svg, w, h), ec);
}

bool PictureCache::LoadInto(std::string_view svg, int w, int h, const Destination& into) {
  if (folder_.empty() || w <= 0 || h <= 0) return false;
  const std::string path = FileOf(svg, w, h);
  File in(path, "rb");
  if (!in) return false;  // not kept (yet)
  // Answers false so that a check can return it directly. Once the file is gone, Has answers false
  // for this picture too.
  auto refuse = [&]() {
    in.Close();
    std::error_code ec;
    fs::remove(path, ec);
    Log::Info("a damaged picture cache file was removed: " + path);
    return false;
  };
  Header head{};
  if (std::fread(&head, sizeof head, 1, in.get()) != 1) return refuse();
  // The pixel size is held to a range and not to w and h, because the rasterised picture may
  // differ from the size asked for. With both sides at most 8192 the pixels come to at most 256
  // MiB, so the casts and products below cannot overflow.
  if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.version != kFormatVersion ||
      head.key != Key(svg, w, h) || head.sourceBytes != svg.size() || head.w != static_cast<uint32_t>(w) ||
      head.h != static_cast<uint32_t>(h) || head.pixelW < 1 || head.pixelH < 1 || head.pixelW > kMaxSide ||
      head.pixelH > kMaxSide)
    return refuse();
  const int pw = static_cast<int>(head.pixelW), ph = static_cast<int>(head.pixelH);
  const size_t row = static_cast<size_t>(pw) * 4;
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  // The exact length is known from the header: 200 x 100 pixels must give 40 + 800 x 100 = 80040
  // bytes. A cut-off file is caught here, before a destination is made for it.
  if (ec || size != sizeof(Header) + row * static_cast<size_t>(ph)) return refuse();
  int pitch = 0;
  Uint8* pixels = into(pw, ph, pitch);
  // No destination, or one with rows too narrow, says nothing against the file, so it stays.
  if (!pixels || pitch < static_cast<int>(row)) return false;
  bool read = true;
  // Rows in the file have no gaps. A destination without gaps takes them in one read; a wider
  // pitch needs each row put at y * pitch.
  if (static_cast<size_t>(pitch) == row) {
    read = std::fread(pixels, row * static_cast<size_t>(ph), 1, in.get()) == 1;
  } else {
    for (int y = 0; y < ph && read; ++y)
      read = std::fread(pixels + static_cast<size_t>(y) * pitch, row, 1, in.get()) == 1;
  }
  if (!read) return refuse();
  // Used now: the last to be given back when the folder is over its cap.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  // A time that could not be set is no failure: the pixels are already in place.
  return true;
}

void PictureCache::Store(std::string_view svg, int w, int h, SDL_Surface* surface) {
  // MakeFolder stands last, so the folder is made only when there is a picture to put in it.
  if (!Enabled() || !surface || w <= 0 || h <= 0 || surface->w < 1 || surface->h < 1 || surface->w > kMaxSide ||
      surface->h > kMaxSide || !MakeFolder())
    return;
  // LoadInto hands the bytes on unconverted, so the file must hold ARGB8888 whatever format came
  // in.
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  const std::string path = FileOf(svg, w, h);
  static std::atomic<int> written{0};
  // The process id and the counter keep two writers of the same picture apart. The name does not
  // end in kSuffix, so Trim never counts it as a picture, and it lies in the same folder, so the
  // rename stays within one file system.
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
  bool ok = false;
  {
    File out(temp, "wb");
    if (out) {
      ok = std::fwrite(&head, sizeof head, 1, out.get()) == 1;
      const size_t row = static_cast<size_t>(argb->w) * 4;
      SDL_LockSurface(argb);
      // Only the row's own bytes are written, not the padding up to the pitch; LoadInto's length
      // check relies on that.
      for (int y = 0; y < argb->h && ok; ++y)
        ok = std::fwrite(static_cast<const Uint8*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch, row, 1,
                         out.get()) == 1;
      SDL_UnlockSurface(argb);
      // Close stands first so that it runs even after a failed write.
      ok = out.Close() && ok;
    }
  }
  if (argb != surface) SDL_FreeSurface(argb);
  std::error_code ec;
  if (ok) fs::rename(temp, path, ec);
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
  fs::create_directories(folder_, ec);
  // The folder being there is what counts, whoever made it, so the error from making it is not
  // looked at.
  if (!fs::is_directory(folder_, ec)) {
    GiveUp("the picture cache folder " + folder_ + " cannot be made");
    return false;
  }
  made_ = true;
  return true;
}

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
    // An error code for each file, apart from the walk's own: a file that another process removes
    // meanwhile is skipped and the walk goes on.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string name = it->path().filename().string();
    const fs::file_time_type used = it->last_write_time(fileEc);
    if (fileEc) continue;
    if (EndsWith(name, kSuffix)) {
      const uintmax_t bytes = it->file_size(fileEc);
      if (fileEc) continue;
      files.push_back({it->path(), used, bytes});
      total += bytes;
    } else if (name.find(".tmp.") != std::string::npos && now - used > kStaleTemp) {
      fs::remove(it->path(), fileEc);
    }
  }
  if (total <= cap_) return;
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  // Oldest use first: three files of 30 MiB under a cap of 64 MiB make 90, one goes, and at 60 the
  // loop stops.
  for (const Kept& f : files) {
    if (total <= cap_) break;
    // A file that could not be removed still counts, so the next oldest is tried.
    if (fs::remove(f.path, ec)) total -= f.bytes;
  }
}

// Only the first reason is logged; from then on Enabled is false and Store returns at once.
void PictureCache::GiveUp(const std::string& why) {
  if (broken_) return;
  broken_ = true;
  Log::Info(why + "; pictures are rasterised at every start");
}

}  // namespace Engine
