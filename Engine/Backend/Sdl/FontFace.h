// One face of a font file, mapped into memory once, that lays out and draws the labels: glyphs
// rasterised with stb_truetype at fractional pen positions (advances are never rounded glyph by
// glyph), kerned from the font's kerning pairs, antialiased, in the label's colour with the
// coverage in alpha (ARGB8888).
// A label too wide for its rectangle breaks at spaces, tabs and line breaks, or between two
// characters where a line has none (Chinese), never inside a number, before closing punctuation or
// leaving a last character alone; a line break always starts a new line. Lines are
// aligned left, centred or right within the wrap width, one line skip apart.
// The font's tables are checked before stb_truetype reads them (it trusts its input): a damaged
// file is refused as a whole, or one damaged glyph draws nothing, and nothing is read outside the
// file.
#pragma once
#include <SDL2/SDL_surface.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backend.h"

struct stbtt_fontinfo;

namespace Engine {

// The character of UTF-8 text that starts at `at`, which is moved past it; a byte that starts no
// character reads as U+FFFD (and is passed alone).
uint32_t NextChar(const char* text, size_t length, size_t& at);

class FontFace {
 public:
  // Face `index` of the file (a collection holds several; a single font is face 0).
  FontFace(std::string file, int index);
  // Face `index` of a font held in memory (`name` stands for the file in what is logged).
  FontFace(std::string name, std::vector<unsigned char> bytes, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // False when the file cannot be read.
  bool Map();
  // False (the reason logged once) when the mapped file is not a font this can draw.
  bool Load();
  // Map, then Load: false when there is no usable face.
  bool Open() { return Map() && Load(); }

  const std::string& File() const { return file_; }
  // Whether the face has a glyph of its own for this character.
  bool HasGlyph(uint32_t codepoint) const;

  // The size of the text drawn on one line (line breaks as glyphs, the way the font draws them).
  void Size(const std::string& text, int pixels, int& w, int& h) const;
  // The text on one line. Null when there is nothing to draw or no memory.
  SDL_Surface* Render(const std::string& text, int pixels, SDL_Color ink) const;
  // The text in lines: broken to wrapWidth (0: only at line breaks), each line aligned.
  SDL_Surface* RenderWrapped(const std::string& text, int pixels, SDL_Color ink, int wrapWidth, TextAlign align) const;
  // Where RenderWrapped breaks the text: [start, end) in bytes of each line.
  std::vector<std::pair<size_t, size_t>> Lines(const std::string& text, int pixels, int wrapWidth) const;
  // A cut between characters `cut - 1` and `cut` of a line starting at `first`, moved back so that
  // it splits no number, starts no line with closing punctuation and leaves no last character alone.
  static size_t BetterCut(const std::vector<uint32_t>& chars, size_t first, size_t cut);

 private:
  struct Metrics;
  struct Line;

  Metrics MetricsAt(int pixels) const;
  // The glyph that draws the character; 0 (the font's box) when there is none.
  int Glyph(uint32_t codepoint) const;
  // Whether the glyph's outline can be read without leaving its data (composites included).
  bool GlyphReadable(int glyph) const;
  // The points of the glyph's outline with its components', 1 for an empty glyph; kDamaged when
  // reading it would leave its data, nest too deep or make too many.
  uint32_t GlyphPoints(int glyph, int depth) const;
  // Walks the glyphs of one line: each(glyph, pen before it, pen after it), in fractional
  // pixels, kerning included; the walk stops when each answers false.
  template <class Each>
  void EachGlyph(const char* text, size_t length, const Metrics& m, Each each) const;
  // Lays out one line: its size and where its ink starts; with a measure width, also how many
  // characters fit in it (`fits`).
  Line Lay(const char* text, size_t length, const Metrics& m, int measureWidth = 0) const;
  // Draws one line with its pen starting at x, y (the top of the line) in the ink's colour (RGB).
  void Draw(SDL_Surface* surface, const char* text, size_t length, const Metrics& m, int x, int y, Uint32 ink) const;

  std::string file_;
  int index_;
  const unsigned char* bytes_ = nullptr;  // the mapped file (or held_), size_ bytes
  size_t size_ = 0;
  std::vector<unsigned char> held_;       // a font given in memory
  std::unique_ptr<stbtt_fontinfo> info_;  // set once the face is loaded
  bool loadFailed_ = false;
  int glyphs_ = 0;
  uint64_t glyf_ = 0;  // the length of the outlines' table
  // GlyphPoints by glyph (0: not looked at yet), filled as glyphs are first drawn.
  mutable std::vector<uint32_t> points_;
  // How deep the components of each glyph read so far go below it (0: none).
  mutable std::vector<uint8_t> nesting_;
};

}  // namespace Engine
