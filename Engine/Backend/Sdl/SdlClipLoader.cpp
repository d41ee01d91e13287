#include "Engine/Backend/Sdl/SdlClipLoader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Backend/Sdl/GifDecoder.h"
#include "Engine/Log.h"

namespace Engine {
namespace {

struct CachedClip {
  ClipInfo info;
  std::unique_ptr<GifDecoder> decoder;  // null: not open (timing only, released, or unreadable)
  SDL_Surface* canvas = nullptr;        // the decoder's canvas seen as a surface
  bool broken = false;                  // a frame could not be decoded: said once, not tried again

  void Close() {
    // The surface borrows the decoder's pixels, so it goes before the memory it points into.
    if (canvas) SDL_FreeSurface(canvas);
    canvas = nullptr;
    decoder.reset();
  }
};

// Closes the clips still open when the process ends, so leak checks see nothing.
struct ClipCache : std::map<std::string, CachedClip> {
  ~ClipCache() {
    for (auto& [path, c] : *this) c.Close();
  }
};

// A map's entries stay where they are when others are added, so a pointer from Entry holds until
// ClearCache.
ClipCache& Cache() {
  static ClipCache cache;
  return cache;
}

// The cache is the process's: games on other threads (the simulator's workers) read timings too.
std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}

bool OpenFile(const std::string& path, GifDecoder& decoder, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "the file cannot be opened";
    return false;
  }
  // The extra parentheses keep this from being read as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decoder.Open(std::move(bytes), error);
}

// The clip's entry, its timing read on first sight (without decoding a pixel: all a headless run
// ever needs); null for no clip.
CachedClip* Entry(const Clip& clip) {
  if (!clip) return nullptr;
  const std::string& path = clip.entry->fullPath;
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return &it->second;
  CachedClip c;
  GifDecoder decoder;
  std::string error;
  if (OpenFile(path, decoder, error)) {
    c.info.frames = decoder.FrameCount();
    for (int i = 0; i < decoder.FrameCount(); ++i) {
      // Many GIF writers leave the delay at 0 and browsers show those at 100 ms.
      const int ms = decoder.DelayMs(i);
      // A delay of 40 ms gives 0.04 s, a delay of 0 gives 0.1 s.
      c.info.frameSeconds.push_back((ms > 0 ? ms : 100) / 1000.0f);
    }
    c.info.readable = true;
  } else {
    Log::Warning("clip \"" + clip.Path() + "\" cannot be read (" + error + "); shown as one 1 s frame");
    c.info.frames = 1;
    c.info.frameSeconds = {1.0f};
    c.info.readable = false;
  }
  // An unreadable clip is kept as well, so its file is not tried and warned about at every call.
  return &cache.emplace(path, std::move(c)).first->second;
}

void Broken(const Clip& clip, CachedClip& c, const std::string& error) {
  Log::Warning("clip \"" + clip.Path() + "\" cannot be decoded (" + error + "); it is not drawn");
  // Passed through "%s" so that a percent sign in the text is not taken for a format.
  SDL_SetError("%s", error.c_str());
  c.Close();
  c.broken = true;
}

SDL_Surface* CopyOf(const GifDecoder& decoder) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, decoder.Width(), decoder.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const size_t row = static_cast<size_t>(decoder.Width()) * 4;
  // The surface steps by its pitch in bytes, which may include padding, and the canvas by its
  // width in pixels, so rows are copied one by one.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch,
                decoder.Canvas() + static_cast<size_t>(y) * decoder.Width(), row);
  return s;
}

}  // namespace

ClipInfo SdlClipLoader::Info(const Clip& clip) {
  std::lock_guard lock(CacheMutex());
  const CachedClip* c = Entry(clip);
  if (!c) return ClipInfo{1, {1.0f}, false};
  return c->info;
}

SDL_Surface* SdlClipLoader::Frame(const Clip& clip, int frame) {
  std::lock_guard lock(CacheMutex());
  CachedClip* c = Entry(clip);
  if (!c || !c->info.readable || c->broken || frame < 0 || frame >= c->info.frames) return nullptr;
  std::string error;
  if (!c->decoder) {
    c->decoder = std::make_unique<GifDecoder>();
    if (!OpenFile(clip.entry->fullPath, *c->decoder, error)) {
      Broken(clip, *c, error);  // it was readable when its timing was read
      return nullptr;
    }
  }
  GifDecoder& d = *c->decoder;
  if (!d.Seek(frame, error)) {
    Broken(clip, *c, error);
    return nullptr;
  }
  if (!c->canvas || c->canvas->pixels != d.Canvas()) {
    if (c->canvas) SDL_FreeSurface(c->canvas);
    c->canvas = SDL_CreateRGBSurfaceWithFormatFrom(d.Canvas(), d.Width(), d.Height(), 32, d.Width() * 4,
                                                   SDL_PIXELFORMAT_ARGB8888);
  }
  return c->canvas;
}

bool SdlClipLoader::Decoded(const Clip& clip) {
  if (!clip) return false;
  std::lock_guard lock(CacheMutex());
  auto it = Cache().find(clip.entry->fullPath);
  return it != Cache().end() && it->second.decoder != nullptr;
}

SDL_Surface* SdlClipLoader::FirstFrame(const Clip& clip) {
  std::lock_guard lock(CacheMutex());
  CachedClip* c = Entry(clip);
  if (!c || !c->info.readable || c->broken) return nullptr;
  if (c->decoder && c->decoder->Current() == 0) return CopyOf(*c->decoder);
  GifDecoder alone;
  std::string error;
  if (!OpenFile(clip.entry->fullPath, alone, error) || !alone.Seek(0, error)) {
    Broken(clip, *c, error);
    return nullptr;
  }
  return CopyOf(alone);
}

void SdlClipLoader::ReleaseFrames(const Clip& clip) {
  if (!clip) return;
  std::lock_guard lock(CacheMutex());
  if (auto it = Cache().find(clip.entry->fullPath); it != Cache().end()) it->second.Close();
}

void SdlClipLoader::ClearCache() {
  std::lock_guard lock(CacheMutex());
  for (auto& [path, c] : Cache()) c.Close();
  Cache().clear();
}

}  // namespace Engine
