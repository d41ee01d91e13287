#include "Engine/Backend/Sdl/FontLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Log.h"

namespace Engine {
namespace {

// Whether the face has a glyph for every character the text draws. Control characters (line
// breaks, tabs) draw none; a text that is not UTF-8 is left to the full font.
bool Covers(const FontFace& font, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextChar(text.data(), text.size(), i);
    if (cp == 0xFFFD) return false;  // not UTF-8 (the cut has no such sign either)
    if (cp < 0x20 || cp == 0x7F) continue;
    if (!font.HasGlyph(cp)) return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
// fontconfig, loaded only when the full font is not where Debian puts it: linked, it would map
// itself and FreeType (which it needs) into every run, for a look-up that is hardly ever made.
struct Fontconfig {
  decltype(&::FcInit) Init = nullptr;
  decltype(&::FcFini) Fini = nullptr;
  decltype(&::FcObjectSetCreate) ObjectSetCreate = nullptr;
  decltype(&::FcObjectSetAdd) ObjectSetAdd = nullptr;
  decltype(&::FcObjectSetDestroy) ObjectSetDestroy = nullptr;
  decltype(&::FcFontList) FontList = nullptr;
  decltype(&::FcFontSetDestroy) FontSetDestroy = nullptr;
  decltype(&::FcPatternCreate) PatternCreate = nullptr;
  decltype(&::FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&::FcPatternGetString) PatternGetString = nullptr;
  decltype(&::FcPatternGetInteger) PatternGetInteger = nullptr;
  decltype(&::FcPatternAddString) PatternAddString = nullptr;
  decltype(&::FcPatternAddLangSet) PatternAddLangSet = nullptr;
  decltype(&::FcLangSetCreate) LangSetCreate = nullptr;
  decltype(&::FcLangSetAdd) LangSetAdd = nullptr;
  decltype(&::FcLangSetDestroy) LangSetDestroy = nullptr;

  // False (the reason logged) when the library or one of its functions is missing.
  bool Load() {
    void* lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      Log::Warning(std::string("fontconfig cannot be loaded: ") + dlerror());
      return false;
    }
    bool ok = true;
    auto get = [&](auto& f, const char* name) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, name));
      if (!f) {
        Log::Warning(std::string("fontconfig has no ") + name);
        ok = false;
      }
    };
    get(Init, "FcInit");
    get(Fini, "FcFini");
    get(ObjectSetCreate, "FcObjectSetCreate");
    get(ObjectSetAdd, "FcObjectSetAdd");
    get(ObjectSetDestroy, "FcObjectSetDestroy");
    get(FontList, "FcFontList");
    get(FontSetDestroy, "FcFontSetDestroy");
    get(PatternCreate, "FcPatternCreate");
    get(PatternDestroy, "FcPatternDestroy");
    get(PatternGetString, "FcPatternGetString");
    get(PatternGetInteger, "FcPatternGetInteger");
    get(PatternAddString, "FcPatternAddString");
    get(PatternAddLangSet, "FcPatternAddLangSet");
    get(LangSetCreate, "FcLangSetCreate");
    get(LangSetAdd, "FcLangSetAdd");
    get(LangSetDestroy, "FcLangSetDestroy");
    return ok;  // the library stays loaded for the process
  }
};
#endif

class FontLibrary {
 public:
  static FontLibrary& Get() {
    static FontLibrary lib;
    return lib;
  }

  // The game's cut for a text it covers, else the full font; the cut again (boxes for what it
  // lacks) when there is no full font.
  FontFace* For(const std::string& text) {
    FontFace* cut = Cut();
    const bool usable = cut && cut->Load();
    if (usable && Covers(*cut, text)) return cut;
    if (FontFace* full = Full(); full && full->Load()) return full;
    return usable ? cut : nullptr;
  }

 private:
#ifdef __EMSCRIPTEN__
  // The browser build packs the cut (and only it) here.
  static constexpr const char* kCutFile = "/Fonts/ringfight.ttf";
#else
  // Where Debian installs the game's font. Looking there first spares the fontconfig start-up
  // (it reads its configuration and caches: several milliseconds before the first label).
  static constexpr const char* kFullFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif

  // Found at the first label; null when there is none, and the full font draws every label.
  FontFace* Cut() {
    if (cutLooked_) return cut_.get();
    cutLooked_ = true;
    for (const std::string& file : CutFiles()) {
      auto face = std::make_unique<FontFace>(file, 0);
      if (!face->Map()) continue;
      Log::Info("labels are drawn with the game's font \"" + file + "\"");
      cut_ = std::move(face);
      return cut_.get();
    }
#ifdef __EMSCRIPTEN__
    Log::Warning("font \"" + std::string(kCutFile) + "\" is not among the packed assets; labels are not drawn");
#else
    Log::Info("the game's font is not built (fontTools missing?); labels are drawn with the full font");
#endif
    return nullptr;
  }

  // Where the build puts the cut and where it is installed, as the game's data is found: beside
  // the program, in the share folder beside its bin folder, and in the build folder.
  static std::vector<std::string> CutFiles() {
#ifdef __EMSCRIPTEN__
    return {kCutFile};
#else
    std::vector<std::string> files;
    std::string program(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", program.data(), program.size());
    if (n > 0 && static_cast<size_t>(n) < program.size()) {
      program.resize(static_cast<size_t>(n));
      const std::string dir = program.substr(0, program.rfind('/'));  // its bin folder when installed
      files.push_back(dir + "/Fonts/ringfight.ttf");
      files.push_back(dir.substr(0, dir.rfind('/')) + "/share/ringfight/Fonts/ringfight.ttf");
    }
#ifdef RINGFIGHT_FONT_SUBSET
    files.push_back(RINGFIGHT_FONT_SUBSET);
#endif
    return files;
#endif
  }

  // Opened the first time a label needs it.
  FontFace* Full() {
    if (fullLooked_) return full_.get();
    fullLooked_ = true;
#ifndef __EMSCRIPTEN__
    auto face = std::make_unique<FontFace>(kFullFile, 0);
    if (!face->Map()) {
      std::string file;
      int index = 0;
      if (!Find(file, index)) {
        Log::Warning(std::string("no font for Chinese text found through fontconfig; ") +
                     (cut_ ? "characters outside the game's font are drawn as boxes" : "labels are not drawn"));
        return nullptr;
      }
      face = std::make_unique<FontFace>(file, index);
      if (!face->Map()) {
        Log::Warning("font \"" + file + "\" cannot be read; " +
                     (cut_ ? "characters outside the game's font are drawn as boxes" : "labels are not drawn"));
        return nullptr;
      }
    }
    if (cut_)
      Log::Info("a label has characters outside the game's font: the full font \"" + face->File() + "\" is opened");
    full_ = std::move(face);
#endif
    return full_.get();
  }

#ifndef __EMSCRIPTEN__
  // The game's font by family, else any font that covers simplified Chinese.
  static bool Find(std::string& file, int& index) {
    Fontconfig fc;
    if (!fc.Load() || !fc.Init()) return false;
    auto pick = [&](FcPattern* pattern) {
      FcObjectSet* os = fc.ObjectSetCreate();
      fc.ObjectSetAdd(os, FC_FILE);
      fc.ObjectSetAdd(os, FC_INDEX);
      FcFontSet* fs = fc.FontList(nullptr, pattern, os);
      std::vector<std::pair<std::string, int>> found;
      for (int i = 0; fs && i < fs->nfont; ++i) {
        FcChar8* name = nullptr;
        int at = 0;
        if (fc.PatternGetString(fs->fonts[i], FC_FILE, 0, &name) != FcResultMatch) continue;
        fc.PatternGetInteger(fs->fonts[i], FC_INDEX, 0, &at);
        found.emplace_back(reinterpret_cast<const char*>(name), at);
      }
      if (fs) fc.FontSetDestroy(fs);
      fc.ObjectSetDestroy(os);
      fc.PatternDestroy(pattern);
      if (found.empty()) return false;
      std::sort(found.begin(), found.end());  // the same font on every run
      file = found.front().first;
      index = found.front().second;
      return true;
    };
    bool found = false;
    FcPattern* byFamily = fc.PatternCreate();
    fc.PatternAddString(byFamily, FC_FAMILY, reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
    if (pick(byFamily)) {
      found = true;
    } else {
      FcPattern* byLang = fc.PatternCreate();
      FcLangSet* langs = fc.LangSetCreate();
      fc.LangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
      fc.PatternAddLangSet(byLang, FC_LANG, langs);
      fc.LangSetDestroy(langs);
      found = pick(byLang);
      if (found) Log::Warning("font \"WenQuanYi Micro Hei\" not installed; using " + file);
    }
    fc.Fini();  // one look-up a process; fontconfig's caches are not needed afterwards
    return found;
  }
#endif

  // The faces outlive every label: the library is destroyed at exit, after the renderers.
  std::unique_ptr<FontFace> cut_, full_;
  bool cutLooked_ = false, fullLooked_ = false;
};

}  // namespace

const FontFace* LabelFont(const std::string& text) { return FontLibrary::Get().For(text); }

std::string LabelFontFile(const std::string& text) {
  const FontFace* face = FontLibrary::Get().For(text);
  return face ? face->File() : std::string();
}

}  // namespace Engine
