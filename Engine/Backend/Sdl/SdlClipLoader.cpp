#include "Engine/Backend/Sdl/SdlClipLoader.h"

#include <map>
#include <string>

#include "Engine/Log.h"

namespace Engine {
namespace {

struct CachedClip {
  IMG_Animation* frames = nullptr;  // null: unreadable (remembered so it warns only once)
  ClipInfo info;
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

const CachedClip* Load(const Clip& clip) {
  if (!clip) return nullptr;
  const std::string& path = clip.entry->fullPath;
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return &it->second;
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
  const CachedClip* c = Load(clip);
  if (!c) return ClipInfo{1, {1.0f}, false};
  return c->info;
}

const IMG_Animation* SdlClipLoader::Frames(const Clip& clip) {
  const CachedClip* c = Load(clip);
  return c ? c->frames : nullptr;
}

void SdlClipLoader::ClearCache() {
  for (auto& [path, c] : Cache())
    if (c.frames) IMG_FreeAnimation(c.frames);
  Cache().clear();
}

}  // namespace Engine
