// A folder of rasterised SVG pictures, so that a start does not rasterise again the big pictures
// the start before did: a full-screen background is 10-15 ms of SDL_image's rasteriser, and its
// pixels are a 2 MB read.
// A file is named by a 64-bit key of the SVG's bytes, the size asked for, this file format and
// SDL_image's version (a new rasteriser makes new files); it holds a small header, then the
// ARGB8888 pixels. Files are written under a temporary name and renamed into place, so a crash
// never leaves half a file under a picture's name. A file that is short, has a header that does
// not match or a size that is wrong is removed and never trusted. A folder that cannot be made or
// written means no cache: one line in the log, and the game plays on. The folder is kept under a
// cap, the least recently used files out first.
#pragma once
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class PictureCache {
 public:
  // An empty folder is no cache: nothing is found and nothing is kept.
  explicit PictureCache(std::string folder, uint64_t capBytes = kCapBytes);

  // $RINGFIGHT_CACHE if set (set but empty: none), else $XDG_CACHE_HOME/ringfight/pictures,
  // else ~/.cache/ringfight/pictures. The browser build has none.
  static std::string DefaultFolder();

  // The pixels kept for this SVG at w x h (ARGB8888, the caller frees them), or null.
  SDL_Surface* Load(std::string_view svg, int w, int h);
  // Where LoadInto reads a picture of pw x ph pixels: rows `pitch` bytes apart; null: nowhere.
  using Destination = std::function<Uint8*(int pw, int ph, int& pitch)>;
  // Reads the pixels kept for this SVG at w x h straight where `into` says (a texture's own
  // memory, say); false when none are kept or they could not be read (then what `into` gave
  // holds nothing of use).
  bool LoadInto(std::string_view svg, int w, int h, const Destination& into);
  // Whether pixels are kept for this SVG at w x h (the file is there; it is checked when read).
  bool Has(std::string_view svg, int w, int h) const;
  // Keeps what the SVG rasterised to when asked for w x h (the surface may be of another size:
  // the rasteriser keeps the drawing's shape). The surface stays the caller's.
  void Store(std::string_view svg, int w, int h, SDL_Surface* surface);

  // Whether new pictures are kept: there is a folder, and it could be made and written.
  bool Enabled() const { return !folder_.empty() && !broken_; }
  const std::string& Folder() const { return folder_; }
  // The file that holds (or would hold) this SVG at w x h.
  std::string FileOf(std::string_view svg, int w, int h) const;
  static uint64_t Key(std::string_view svg, int w, int h);

  // Rasterising faster than this is not worth a file: the time is in the few big pictures.
  static constexpr std::chrono::microseconds kWorthKeeping{1000};
  static constexpr uint64_t kCapBytes = 64u << 20;
  // Raise it when what a file holds changes, the renderer's way of rasterising a picture included.
  static constexpr uint32_t kFormatVersion = 2;  // 2: pixels at the size asked for, resampled if need be
  static constexpr const char* kSuffix = ".px";

 private:
  bool MakeFolder();
  // Removes the least recently used files until the folder is within its cap.
  void Trim();
  void GiveUp(const std::string& why);

  std::string folder_;
  uint64_t cap_;
  bool made_ = false;    // the folder is known to exist
  bool broken_ = false;  // it could not be made or written: no cache for the rest of the run
};

}  // namespace Engine
