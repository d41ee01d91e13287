#include "Engine/Backend/Sdl/SdlClipLoader.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Log.h"

namespace Engine {
namespace {

struct CachedClip {
  IMG_Animation* frames = nullptr;  // null: unreadable (remembered so it warns only once), or released
  ClipInfo info;
  bool released = false;  // read once, frames given back since
};

// Frees the decoded frames when the process ends, so leak checks see none.
struct ClipCache : std::map<std::string, CachedClip> {
  ~ClipCache() {
    for (auto& [path, c] : *this)
      if (c.frames) IMG_FreeAnimation(c.frames);
  }
};

ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

// A GIF's frame count and delays read from its blocks, without decoding a pixel: what a clip
// needs before it is drawn, and all a headless run ever needs. False for anything it cannot
// walk (then the clip is decoded, which says what is wrong with it).
bool GifTiming(const std::string& path, ClipInfo& info) {
  std::ifstream in(path, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 13 || d.compare(0, 3, "GIF") != 0) return false;
  auto byte = [&d](size_t i) { return static_cast<unsigned char>(d[i]); };
  size_t i = 13;
  if (byte(10) & 0x80) i += 3u * (2u << (byte(10) & 7));
  auto skipSubBlocks = [&]() {
    while (i < d.size() && byte(i) != 0) i += byte(i) + 1u;
    ++i;
    return i <= d.size();
  };
  std::vector<float> seconds;
  int pendingMs = 0;
  while (i < d.size()) {
    const unsigned char b = byte(i);
    if (b == 0x21) {  // an extension; the graphic control one carries the next frame's delay
      if (i + 1 >= d.size()) return false;
      const bool control = byte(i + 1) == 0xF9;
      i += 2;
      if (control && i + 3 < d.size()) pendingMs = (byte(i + 2) | (byte(i + 3) << 8)) * 10;
      if (!skipSubBlocks()) return false;
    } else if (b == 0x2C) {  // an image: one frame
      if (i + 10 > d.size()) return false;
      const unsigned char flags = byte(i + 9);
      i += 10;
      if (flags & 0x80) i += 3u * (2u << (flags & 7));
      ++i;  // LZW minimum code size
      if (i > d.size() || !skipSubBlocks()) return false;
      // Many GIF writers leave the delay at 0 and browsers show those at 100 ms.
      seconds.push_back((pendingMs > 0 ? pendingMs : 100) / 1000.0f);
      pendingMs = 0;
    } else if (b == 0x3B) {
      break;
    } else {
      return false;
    }
  }
  if (seconds.empty()) return false;
  info.frames = static_cast<int>(seconds.size());
  info.frameSeconds = std::move(seconds);
  info.readable = true;
  return true;
}

const CachedClip* Load(const Clip& clip) {
  if (!clip) return nullptr;
  const std::string& path = clip.entry->fullPath;
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) {
    if (!it->second.released) return &it->second;
    cache.erase(it);  // drawn again: decoded afresh
  }
  CachedClip c;
  c.frames = IMG_LoadAnimation(path.c_str());
  if (c.frames && c.frames->count > 0) {
    c.info.frames = c.frames->count;
    for (int i = 0; i < c.frames->count; ++i) {
      int ms = c.frames->delays ? c.frames->delays[i] : 0;
      // Many GIF writers leave the delay at 0 and browsers show those at 100 ms.
      c.info.frameSeconds.push_back((ms > 0 ? ms : 100) / 1000.0f);
    }
  } else {
    if (c.frames) IMG_FreeAnimation(c.frames);
    c.frames = nullptr;
    Log::Warning("clip \"" + clip.Path() + "\" cannot be read (" + SDL_GetError() + "); shown as one 1 s frame");
    c.info.frames = 1;
    c.info.frameSeconds = {1.0f};
    c.info.readable = false;
  }
  return &cache.emplace(path, std::move(c)).first->second;
}

}  // namespace

ClipInfo SdlClipLoader::Info(const Clip& clip) {
  if (clip) {
    const std::string& path = clip.entry->fullPath;
    if (auto it = Cache().find(path); it != Cache().end()) return it->second.info;  // released too
    // The timing alone; the frames wait for their first draw.
    CachedClip timing;
    if (GifTiming(path, timing.info)) {
      timing.released = true;
      return Cache().emplace(path, std::move(timing)).first->second.info;
    }
  }
  const CachedClip* c = Load(clip);
  if (!c) return ClipInfo{1, {1.0f}, false};
  return c->info;
}

const IMG_Animation* SdlClipLoader::Frames(const Clip& clip) {
  const CachedClip* c = Load(clip);
  return c ? c->frames : nullptr;
}

bool SdlClipLoader::Decoded(const Clip& clip) {
  if (!clip) return false;
  auto it = Cache().find(clip.entry->fullPath);
  return it != Cache().end() && !it->second.released;
}

SDL_Surface* SdlClipLoader::FirstFrame(const Clip& clip) {
  if (!clip) return nullptr;
  if (const IMG_Animation* anim = Decoded(clip) ? Frames(clip) : nullptr; anim && anim->count > 0)
    return SDL_ConvertSurfaceFormat(anim->frames[0], SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* first = IMG_Load(clip.entry->fullPath.c_str());
  if (!first) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(first);
  return argb;
}

void SdlClipLoader::ReleaseFrames(const Clip& clip) {
  if (!clip) return;
  auto it = Cache().find(clip.entry->fullPath);
  if (it == Cache().end() || !it->second.frames) return;
  IMG_FreeAnimation(it->second.frames);
  it->second.frames = nullptr;
  it->second.released = true;
}

void SdlClipLoader::ClearCache() {
  for (auto& [path, c] : Cache())
    if (c.frames) IMG_FreeAnimation(c.frames);
  Cache().clear();
}

}  // namespace Engine
