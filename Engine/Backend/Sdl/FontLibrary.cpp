#include "Engine/Backend/Sdl/FontLibrary.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Log.h"

namespace Engine {
namespace {

// The CJK font, mapped into memory once for the process and opened from memory as one face.
// Mapping instead of reading: only the pages of face 0 that FreeType touches are ever loaded.
class FontLibrary {
 public:
  static FontLibrary& Get() {
    static FontLibrary lib;
    return lib;
  }
  // The face at this pixel size. One face serves every size: a face of a CJK font holds a
  // good deal of memory of its own, and a label is made once, so changing sizes costs little.
  TTF_Font* Font(int pixels) {
    if (!bytes_ || broken_) return nullptr;
    if (!font_) {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes_, static_cast<int>(size_));
      font_ = rw ? TTF_OpenFontIndexRW(rw, 1, pixels, index_) : nullptr;
      if (!font_) {
        Log::Warning("font \"" + file_ + "\" cannot be opened: " + TTF_GetError());
        broken_ = true;
        return nullptr;
      }
      pixels_ = pixels;
    }
    if (pixels != pixels_) {
      if (TTF_SetFontSize(font_, pixels) != 0) {
        Log::Warning("font \"" + file_ + "\" cannot be set to " + std::to_string(pixels) + " px: " + TTF_GetError());
        pixels_ = 0;  // unknown now: set again next time
        return nullptr;
      }
      pixels_ = pixels;
    }
    return font_;
  }
  ~FontLibrary() {
    if (font_) TTF_CloseFont(font_);
    if (bytes_) munmap(const_cast<void*>(bytes_), size_);
  }

 private:
#ifdef __EMSCRIPTEN__
  // The browser build packs a subset of the game's font (the glyphs its texts use) here.
  static constexpr const char* kKnownFile = "/Fonts/ringfight.ttf";
#else
  // Where Debian installs the game's font. Looking there first spares the fontconfig start-up
  // (it reads its configuration and caches: several milliseconds before the first label).
  static constexpr const char* kKnownFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif

  FontLibrary() {
    file_ = kKnownFile;
    index_ = 0;
    if (Map()) return;
#ifdef __EMSCRIPTEN__
    Log::Warning("font \"" + file_ + "\" is not among the packed assets; labels are not drawn");
#else
    bool found = Find();
    FcFini();  // one look-up a process; fontconfig's caches are not needed afterwards
    if (!found) {
      Log::Warning("no font for Chinese text found through fontconfig; labels are not drawn");
      return;
    }
    if (!Map()) Log::Warning("font \"" + file_ + "\" cannot be read; labels are not drawn");
#endif
  }

  bool Map() {
    int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    void* p = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT32_MAX)
      p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);  // the mapping keeps the file
    if (p == MAP_FAILED) return false;
    bytes_ = p;
    size_ = static_cast<size_t>(st.st_size);
    return true;
  }

#ifndef __EMSCRIPTEN__
  // The game's font by family, else any font that covers simplified Chinese.
  bool Find() {
    if (!FcInit()) return false;
    auto pick = [&](FcPattern* pattern) {
      FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
      FcFontSet* fs = FcFontList(nullptr, pattern, os);
      std::vector<std::pair<std::string, int>> found;
      for (int i = 0; fs && i < fs->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fs->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(fs->fonts[i], FC_INDEX, 0, &index);
        found.emplace_back(reinterpret_cast<const char*>(file), index);
      }
      if (fs) FcFontSetDestroy(fs);
      FcObjectSetDestroy(os);
      FcPatternDestroy(pattern);
      if (found.empty()) return false;
      std::sort(found.begin(), found.end());  // the same font on every run
      file_ = found.front().first;
      index_ = found.front().second;
      return true;
    };
    FcPattern* byFamily = FcPatternCreate();
    FcPatternAddString(byFamily, FC_FAMILY, reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
    if (pick(byFamily)) return true;
    FcPattern* byLang = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(byLang, FC_LANG, langs);
    FcLangSetDestroy(langs);
    if (pick(byLang)) {
      Log::Warning("font \"WenQuanYi Micro Hei\" not installed; using " + file_);
      return true;
    }
    return false;
  }
#endif

  std::string file_;
  int index_ = 0;
  const void* bytes_ = nullptr;  // the mapped file, size_ bytes
  size_t size_ = 0;
  TTF_Font* font_ = nullptr;
  int pixels_ = 0;  // the size font_ is set to
  bool broken_ = false;
};

}  // namespace

TTF_Font* LabelFont(int pixels) { return FontLibrary::Get().Font(pixels); }

}  // namespace Engine
