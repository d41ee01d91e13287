// A folder of rasterised SVG pictures, so that a start does not rasterise again the big pictures
// the start before did: a full-screen background is 10-15 ms of SDL_image's rasteriser, and its
// pixels are a 2 MB read.
// A file is named by a 64-bit key of the SVG's bytes, the size asked for, this file format and
// SDL_image's version (a new rasteriser makes new files); it holds a small header with a checksum
// of the pixels, then the ARGB8888 pixels. Files are written under a temporary name and renamed
// into place, so a crash never leaves half a file under a picture's name. A file that is short,
// has a header that does not match, a size that is wrong or pixels that fail their checksum is
// removed (and logged) and the picture rasterised afresh. A folder that cannot be made or written
// means no cache: one line in the log, and the game plays on. The folder is kept under a cap, the
// least recently used files out first.
// The cache touches only its own files: names of its own form, in a folder it made itself (it
// leaves a CACHEDIR.TAG there), or one that holds nothing else. A folder that is a symbolic link,
// or one that holds other files (a player's own folder named by RINGFIGHT_CACHE), is not used.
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
  // An empty folder is no cache: nothing is found and nothing is kept. The folder is looked at
  // here (FolderIsOwn).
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

  // Rasterising faster than this is not worth a file; above it even small icons add up (a fight
  // holds dozens).
  static constexpr std::chrono::microseconds kWorthKeeping{250};
  static constexpr uint64_t kCapBytes = 64u << 20;
  // Raise it when what a file holds changes, the renderer's way of rasterising a picture included.
  // 2: pixels at the size asked for, resampled if need be; 3: a checksum of the pixels
  static constexpr uint32_t kFormatVersion = 3;
  static constexpr const char* kSuffix = ".px";
  // The file that marks a folder as the cache's own (the cache directory tagging standard's name).
  static constexpr const char* kTagFile = "CACHEDIR.TAG";
  // Whether a file name is of the cache's own form: a picture's, or one of its temporary files.
  static bool OwnName(std::string_view name);

 private:
  bool MakeFolder();
  // Whether the folder may be used at all: not a link, and the cache's own (or still to be made).
  // Looked at once; a folder that may not be used is said in the log and left alone.
  bool FolderIsOwn();
  // Removes the least recently used files until the folder is within its cap.
  void Trim();
  void GiveUp(const std::string& why);

  std::string folder_;
  uint64_t cap_;
  bool made_ = false;     // the folder is known to exist
  bool looked_ = false;   // FolderIsOwn has looked at the folder
  bool refused_ = false;  // and found it is not the cache's to use: nothing is read or kept
  bool broken_ = false;   // it could not be made or written: no cache for the rest of the run
};

}  // namespace Engine
