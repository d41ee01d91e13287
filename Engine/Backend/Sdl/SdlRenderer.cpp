#include "Engine/Backend/Sdl/SdlRenderer.h"

#include <SDL2/SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "Engine/Backend/Sdl/FontLibrary.h"
#include "Engine/Backend/Sdl/PictureCache.h"
#include "Engine/Backend/Sdl/SdlClipLoader.h"
#include "Engine/Log.h"
#include "Engine/PictureSize.h"

namespace Engine {
namespace {

enum ImageKind { kPictureImage = 0, kClipImage = 1 };
constexpr int kMaxPixels = 8192;  // a rectangle beyond this is a layout bug, not something to allocate

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Whole pixels of a window coordinate; false for values no window has.
bool ToPixels(float v, int& out) {
  if (!std::isfinite(v) || std::fabs(v) > 1e6f) return false;
  out = static_cast<int>(std::lround(v));
  return true;
}

bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// Where a line may break: spaces, and between CJK characters (which have no spaces). A text
// without any is one word and overflows its rectangle instead of being cut.
bool HasBreakOpportunity(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextChar(text.data(), text.size(), i);
    if (cp == ' ' || cp == '\t' || cp == '\n') return true;
    bool cjk = (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
               (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
    if (cjk) return true;
  }
  return false;
}

// Keeps the part of a w x h image that the fill fraction shows, in both rectangles.
bool CropToFill(float fill, FillOrigin origin, bool flipX, SDL_Rect& src, SDL_Rect& dst) {
  if (fill >= 1) return true;
  if (!(fill > 0)) return false;
  // A mirrored object mirrors its fill too: what fills from the left fills from the right on screen.
  if (flipX && origin == FillOrigin::Left)
    origin = FillOrigin::Right;
  else if (flipX && origin == FillOrigin::Right)
    origin = FillOrigin::Left;
  // The source may be another size than the rectangle (a picture drawn scaled): each keeps the
  // same fraction.
  bool horizontal = origin == FillOrigin::Left || origin == FillOrigin::Right;
  int& dstLength = horizontal ? dst.w : dst.h;
  int& srcLength = horizontal ? src.w : src.h;
  int keep = static_cast<int>(std::lround(dstLength * fill));
  int keepSrc = dstLength == srcLength ? keep : static_cast<int>(std::lround(srcLength * fill));
  if (keep <= 0 || keepSrc <= 0) return false;
  if (origin == FillOrigin::Right || origin == FillOrigin::Bottom) {
    (horizontal ? dst.x : dst.y) += dstLength - keep;
    (horizontal ? src.x : src.y) += srcLength - keepSrc;
  }
  dstLength = keep;
  srcLength = keepSrc;
  return true;
}

// The pieces of the span [from, from + count) of a picture `length` long along one axis, with its
// run kept once, drawn onto [to, to + toCount): f(texture start, texture length, drawn start, drawn
// length) for each.
template <class Run, class F>
void ForEachPiece(const Run& run, int length, int from, int count, int to, int toCount, F f) {
  if (count <= 0) return;
  auto at = [&](int v) {  // where a picture's line lands, the span scaled onto the drawn one
    return to + static_cast<int>((static_cast<long long>(v - from) * toCount + count / 2) / count);
  };
  auto piece = [&](int f0, int f1, int t0) {  // the picture's [f0, f1), from the texture's t0 on
    int a = std::max(f0, from), b = std::min(f1, from + count);
    if (a >= b) return;
    int d0 = at(a), d1 = at(b);
    if (d1 > d0) f(t0 + (a - f0), b - a, d0, d1 - d0);
  };
  if (!run.tile) {
    piece(0, length, 0);
    return;
  }
  piece(0, run.start, 0);
  for (int p = run.start; p < run.end; p += run.tile) piece(p, std::min(p + run.tile, run.end), run.start);
  piece(run.end, length, run.start + run.tile);
}

// The longest run of identical columns (`columns`) or rows of an ARGB8888 surface, as [start, end).
std::pair<int, int> LongestRepeat(const SDL_Surface* s, bool columns) {
  const int n = columns ? s->w : s->h;
  auto row = [s](int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
  };
  // same[i]: line i is line i - 1 over again.
  std::vector<char> same(static_cast<size_t>(n), 1);
  if (n > 0) same[0] = 0;
  if (columns) {
    for (int y = 0; y < s->h; ++y) {
      const Uint32* r = row(y);
      for (int x = 1; x < s->w; ++x) same[x] &= static_cast<char>(r[x] == r[x - 1]);
    }
  } else {
    for (int y = 1; y < s->h; ++y) same[y] = std::memcmp(row(y), row(y - 1), static_cast<size_t>(s->w) * 4) == 0;
  }
  int best = 0, bestEnd = 0, start = 0;
  for (int i = 1; i <= n; ++i) {
    if (i < n && same[i]) continue;
    if (i - start > bestEnd - best) {
      best = start;
      bestEnd = i;
    }
    start = i;
  }
  return {best, bestEnd};
}

uint32_t Rgba(Color c) {
  return (uint32_t{Byte(c.r)} << 24) | (uint32_t{Byte(c.g)} << 16) | (uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// ABGR8888 pixels in place to ARGB8888.
void SwapRedAndBlue(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
}

void MirrorRows(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    std::reverse(row, row + s->w);
  }
  SDL_UnlockSurface(s);
}

}  // namespace

bool SdlRenderer::InitLibraries() {
  static const bool ok = [] {
    // PNG is the only optional decoder we need; SVG is built into SDL_image (clips are read by
    // our own decoder).
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
      Log::Warning(std::string("SDL_image has no PNG support: ") + IMG_GetError());
    return true;
  }();
  return ok;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, AssetStore& /*assets*/) : renderer_(renderer) {
  InitLibraries();
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
  software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  maxPictureSide_ = kMaxPictureSide;
  if (known && info.max_texture_width > 0) maxPictureSide_ = std::min(maxPictureSide_, info.max_texture_width);
  if (known && info.max_texture_height > 0) maxPictureSide_ = std::min(maxPictureSide_, info.max_texture_height);
}

namespace {
template <class Map>
void FreeAll(Map& map) {
  for (auto& [k, c] : map)
    if (c.texture) SDL_DestroyTexture(c.texture);
  map.clear();
}
}  // namespace

SdlRenderer::~SdlRenderer() {
  FreeAll(textures_);
  FreeAll(labels_);
  for (auto& [id, s] : bitmaps_) SDL_FreeSurface(s);
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
  ++frame_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
  SDL_RenderClear(renderer_);
  for (size_t i = FirstVisible(list); i < list.size(); ++i) {
    const DrawCommand& cmd = list[i];
    switch (cmd.kind) {
      case DrawCommand::Kind::Picture:
        DrawPicture(cmd);
        break;
      case DrawCommand::Kind::Solid:
        DrawSolid(cmd);
        break;
      case DrawCommand::Kind::Text:
        DrawText(cmd);
        break;
      case DrawCommand::Kind::ClipFrame:
        DrawClipFrame(cmd);
        break;
    }
  }
  Evict(textures_);
  Evict(labels_);
  if (frame_ > kClipIdleFrames) ReleaseClips(frame_ - kClipIdleFrames);
  if (frame_ % kSweepEvery == 0 && frame_ > kQuickIdleFrames) {
    const uint64_t pictures = frame_ > kIdleFrames ? frame_ - kIdleFrames : 0;
    // What was prepared for the scene on screen has had its first frame; only what is being
    // prepared for the next one waits for it.
    Sweep(pictures, std::max(pictures, sceneStart_), frame_ - kQuickIdleFrames);
  }
}

size_t SdlRenderer::FirstVisible(const DrawList& list) {
  // What lies under an opaque picture or clip frame drawn as it is over the whole output is never
  // seen (a cover over a screen that is still being built, the opening clip, a full-screen panel):
  // drawing starts with that one.
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return 0;
  for (size_t i = list.size(); i-- > 0;) {
    const DrawCommand& cmd = list[i];
    int x, y, w, h;
    const bool picture = cmd.kind == DrawCommand::Kind::Picture && cmd.picture;
    const bool clip = cmd.kind == DrawCommand::Kind::ClipFrame && cmd.clip;
    if ((!picture && !clip) || cmd.fill < 1 || Rgba(cmd.color) != 0xFFFFFFFFu || !ToPixels(cmd.rect.x, x) ||
        !ToPixels(cmd.rect.y, y) || !ToPixels(cmd.rect.w, w) || !ToPixels(cmd.rect.h, h) || x > 0 || y > 0 ||
        x + w < ow || y + h < oh || w > kMaxPixels || h > kMaxPixels)
      continue;
    const Cached& image = picture ? PictureTexture(cmd.picture, w, h, cmd.flipX, true)
                                  : ClipTexture(cmd.clip, cmd.clipFrame, w, h, cmd.flipX);
    if (image.texture && image.opaque) return i;
  }
  return 0;
}

void SdlRenderer::SceneChanging(const DrawList& first) {
  // What the new scene's first frame draws stays, and what was prepared for it while the scene
  // before was on screen (a loading screen prepares the fight, hidden panels included); the rest
  // goes before that frame makes what it lacks, so the two scenes are never held at once.
  const uint64_t next = frame_ + 1;
  for (const DrawCommand& cmd : first) {
    int x, y, w, h;
    if (!ToPixels(cmd.rect.x, x) || !ToPixels(cmd.rect.y, y) || !ToPixels(cmd.rect.w, w) || !ToPixels(cmd.rect.h, h))
      continue;
    auto keep = [next](auto& map, const auto& key) {
      if (auto it = map.find(key); it != map.end()) it->second.lastUse = next;
    };
    switch (cmd.kind) {
      case DrawCommand::Kind::Picture:
        if (cmd.picture) {
          keep(textures_, ImageKey{kPictureImage, cmd.picture.entry->id, 0, w, h, cmd.flipX});
          if (auto it = sizes_.find({cmd.picture.entry->id, cmd.flipX}); it != sizes_.end()) it->second.frame = next;
        }
        break;
      case DrawCommand::Kind::ClipFrame:
        if (cmd.clip) {
          if (auto it = clipsDrawn_.find(cmd.clip.entry->id); it != clipsDrawn_.end()) it->second.second = next;
          auto [from, to] = TexturesOf(kClipImage, cmd.clip.entry->id);
          for (auto it = from; it != to; ++it) it->second.lastUse = next;  // the clip plays on
        }
        break;
      case DrawCommand::Kind::Text:
        if (!std::isfinite(cmd.fontPixels)) break;
        if (Cached* label = FindLabel(cmd.text, static_cast<int>(std::lround(cmd.fontPixels)), std::max(w, 0),
                                      cmd.align, cmd.color))
          label->lastUse = next;
        break;
      case DrawCommand::Kind::Solid:
        break;
    }
  }
  Sweep(next, sceneStart_, next);
  sceneStart_ = next;
}

std::pair<SdlRenderer::TextureMap::iterator, SdlRenderer::TextureMap::iterator> SdlRenderer::TexturesOf(int kind,
                                                                                                        int id) {
  return {textures_.lower_bound(ImageKey{kind, id, 0, 0, 0, false}),
          textures_.lower_bound(ImageKey{kind, id + 1, 0, 0, 0, false})};
}

size_t SdlRenderer::ReleaseClips(uint64_t notDrawnSince) {
  // A clip that plays holds its file and the canvas it decodes onto: they go with its texture
  // once the clip is not drawn, and are read again if it comes back.
  size_t released = 0;
  for (auto it = clipsDrawn_.begin(); it != clipsDrawn_.end();) {
    if (it->second.second >= notDrawnSince) {
      ++it;
      continue;
    }
    auto [from, to] = TexturesOf(kClipImage, it->first);
    for (auto t = from; t != to; ++t)
      if (t->second.texture) SDL_DestroyTexture(t->second.texture);
    textures_.erase(from, to);
    SdlClipLoader::ReleaseFrames(it->second.first);
    it = clipsDrawn_.erase(it);
    ++released;
  }
  return released;
}

void SdlRenderer::Sweep(uint64_t drawnBefore, uint64_t preparedBefore, uint64_t quickDrawnBefore) {
  size_t dropped = 0;
  auto drop = [&](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      const uint64_t before = it->second.quick ? quickDrawnBefore : drawnBefore;
      if (it->second.lastUse < before && it->second.preparedAt <= preparedBefore) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = map.erase(it);
        ++dropped;
      } else {
        ++it;
      }
    }
  };
  drop(textures_);
  drop(labels_);
  for (auto it = sizes_.begin(); it != sizes_.end();) it = it->second.frame < drawnBefore ? sizes_.erase(it) : ++it;
  dropped += ReleaseClips(drawnBefore);
#if defined(__GLIBC__)
  // What was given back is mostly small (labels, icons): holes in the heap that stay resident
  // until the allocator is asked to return their pages.
  if (dropped) malloc_trim(0);
#endif
}

void SdlRenderer::Letterbox(const Viewport& vp) {
  float s = vp.Scale();
  Vec2 o = vp.Offset();
  int x0 = static_cast<int>(std::lround(o.x)), y0 = static_cast<int>(std::lround(o.y));
  int x1 = static_cast<int>(std::lround(o.x + Viewport::kCanvasWidth * s));
  int y1 = static_cast<int>(std::lround(o.y + Viewport::kCanvasHeight * s));
  SDL_Rect bars[4] = {{0, 0, x0, vp.height},
                      {x1, 0, vp.width - x1, vp.height},
                      {x0, 0, x1 - x0, y0},
                      {x0, y1, x1 - x0, vp.height - y1}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (SDL_Rect& r : bars)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::DrawImage(const Cached& image, const DrawCommand& cmd, int x, int y, int w, int h) {
  if (!image.texture) return;
  SDL_Rect src{0, 0, image.w, image.h}, dst{x, y, w, h};
  if (!CropToFill(cmd.fill, cmd.fillOrigin, cmd.flipX, src, dst)) return;
  Modulate(image.texture, cmd.color);
  // Blending an opaque picture drawn as it is changes nothing but the cost: a full-screen
  // background blended is most of a software frame.
  SDL_SetTextureBlendMode(image.texture,
                          image.opaque && Rgba(cmd.color) == 0xFFFFFFFFu ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!image.across.tile && !image.down.tile) {
    SDL_RenderCopy(renderer_, image.texture, &src, &dst);
    return;
  }
  // A picture with its runs kept once is drawn in pieces: the rest as it is, each run its tile
  // over and over (copies, not stretches, so a straight middle costs what it did whole).
  ForEachPiece(image.down, image.h, src.y, src.h, dst.y, dst.h, [&](int ty, int th, int dy, int dh) {
    ForEachPiece(image.across, image.w, src.x, src.w, dst.x, dst.w, [&](int tx, int tw, int dx, int dw) {
      SDL_Rect from{tx, ty, tw, th}, to{dx, dy, dw, dh};
      SDL_RenderCopy(renderer_, image.texture, &from, &to);
    });
  });
}

void SdlRenderer::Prepare(const DrawCommand& cmd, bool shown) {
  preparing_ = true;
  preparingHidden_ = !shown;
  PrepareOne(cmd);
  preparing_ = preparingHidden_ = false;
}

void SdlRenderer::PrepareOne(const DrawCommand& cmd) {
  int x, y, w, h;
  if (!ToPixels(cmd.rect.x, x) || !ToPixels(cmd.rect.y, y) || !ToPixels(cmd.rect.w, w) || !ToPixels(cmd.rect.h, h) ||
      w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels)
    return;
  switch (cmd.kind) {
    case DrawCommand::Kind::Picture:
      if (cmd.picture) PictureTexture(cmd.picture, w, h, cmd.flipX, false);
      break;
    case DrawCommand::Kind::ClipFrame:
      if (cmd.clip) ClipTexture(cmd.clip, cmd.clipFrame, w, h, cmd.flipX);
      break;
    case DrawCommand::Kind::Text: {
      // A label is quick to make as its panel opens; made for every panel that may open, the
      // labels of a fight would be held twice while the next one loads.
      if (preparingHidden_) break;
      int pixels = std::isfinite(cmd.fontPixels) ? static_cast<int>(std::lround(cmd.fontPixels)) : 0;
      if (!cmd.text.empty() && pixels >= 1 && pixels <= 1024) LabelTexture(cmd.text, pixels, w, cmd.align, cmd.color);
      break;
    }
    case DrawCommand::Kind::Solid:
      break;
  }
}

Vec2 SdlRenderer::MeasureText(const DrawCommand& cmd) {
  int w = 0, h = 0;
  if (cmd.kind != DrawCommand::Kind::Text || cmd.text.empty() || !ToPixels(cmd.rect.w, w) || !ToPixels(cmd.rect.h, h) ||
      !std::isfinite(cmd.fontPixels))
    return {0, 0};
  int pixels = static_cast<int>(std::lround(cmd.fontPixels));
  if (pixels < 1 || pixels > 1024) return {0, 0};
  const Cached& label = FittedLabel(cmd, w, h);
  if (!label.texture) return {0, 0};
  return {static_cast<float>(label.w), static_cast<float>(label.h)};
}

void SdlRenderer::DrawPicture(const DrawCommand& cmd) {
  int x, y, w, h;
  if (!cmd.picture || !ToPixels(cmd.rect.x, x) || !ToPixels(cmd.rect.y, y) || !ToPixels(cmd.rect.w, w) ||
      !ToPixels(cmd.rect.h, h) || w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels)
    return;
  DrawImage(PictureTexture(cmd.picture, w, h, cmd.flipX, true), cmd, x, y, w, h);
}

void SdlRenderer::DrawClipFrame(const DrawCommand& cmd) {
  int x, y, w, h;
  if (!cmd.clip || !ToPixels(cmd.rect.x, x) || !ToPixels(cmd.rect.y, y) || !ToPixels(cmd.rect.w, w) ||
      !ToPixels(cmd.rect.h, h) || w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels)
    return;
  DrawImage(ClipTexture(cmd.clip, cmd.clipFrame, w, h, cmd.flipX), cmd, x, y, w, h);
}

void SdlRenderer::DrawSolid(const DrawCommand& cmd) {
  int x, y, w, h;
  if (!ToPixels(cmd.rect.x, x) || !ToPixels(cmd.rect.y, y) || !ToPixels(cmd.rect.w, w) || !ToPixels(cmd.rect.h, h) ||
      w <= 0 || h <= 0)
    return;
  SDL_Rect src{0, 0, w, h}, dst{x, y, w, h};
  if (!CropToFill(cmd.fill, cmd.fillOrigin, cmd.flipX, src, dst)) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b), Byte(cmd.color.a));
  SDL_RenderFillRect(renderer_, &dst);
}

void SdlRenderer::DrawText(const DrawCommand& cmd) {
  int x, y, w, h;
  if (cmd.text.empty() || !ToPixels(cmd.rect.x, x) || !ToPixels(cmd.rect.y, y) || !ToPixels(cmd.rect.w, w) ||
      !ToPixels(cmd.rect.h, h) || !std::isfinite(cmd.fontPixels))
    return;
  int pixels = static_cast<int>(std::lround(cmd.fontPixels));
  if (pixels < 1 || pixels > 1024) return;
  const Cached& label = FittedLabel(cmd, w, h);
  if (!label.texture) return;
  int tx;
  if (label.w > w || cmd.align == TextAlign::Center)
    tx = x + (w - label.w) / 2;  // too wide: overflows both sides
  else if (cmd.align == TextAlign::Left)
    tx = x;
  else
    tx = x + w - label.w;
  int ty = y + (h - label.h) / 2;
  SDL_Rect dst{tx, ty, label.w, label.h};
  // The label is made in its colour; only its opacity is applied as it is drawn.
  SDL_SetTextureAlphaMod(label.texture, Byte(cmd.color.a));
  SDL_RenderCopy(renderer_, label.texture, nullptr, &dst);
}

const SdlRenderer::Cached& SdlRenderer::FittedLabel(const DrawCommand& cmd, int w, int h) {
  int pixels = static_cast<int>(std::lround(cmd.fontPixels));
  const int floor = std::isfinite(cmd.fitPixels) ? static_cast<int>(std::lround(cmd.fitPixels)) : 0;
  // Down in steps of about a twelfth: a few sizes at most between 150 % and 100 %.
  while (floor >= 1 && pixels > floor) {
    const Cached& label = LabelTexture(cmd.text, pixels, std::max(w, 0), cmd.align, cmd.color);
    if (!label.texture || (label.w <= w + 1 && label.h <= h + 1)) return label;
    pixels = std::max(floor, pixels - std::max(1, pixels / 12));
  }
  return LabelTexture(cmd.text, pixels, std::max(w, 0), cmd.align, cmd.color);
}

const SdlRenderer::Cached& SdlRenderer::LabelTexture(const std::string& text, int pixels, int rectWidth,
                                                     TextAlign align, Color color) {
  // The size of a label is that of its text, whatever its colour: measuring makes it in its colour
  // too, so the label drawn afterwards is the one measured.
  if (Cached* found = FindLabel(text, pixels, rectWidth, align, color)) {
    Touch(*found);
    return *found;
  }
  LabelKey key{text, pixels, rectWidth, static_cast<int>(align), Rgba(color) | 0xFFu};
  Cached c;
  if (const FontFace* font = InitLibraries() ? LabelFont(text) : nullptr) {
    int tw = 0, th = 0;
    font->Size(text, pixels, tw, th);
    const bool newline = text.find('\n') != std::string::npos, breaks = HasBreakOpportunity(text);
    const bool wrap = tw > rectWidth && rectWidth > 0 && breaks;
    SDL_Color ink{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    SDL_Surface* s = wrap || newline ? font->RenderWrapped(text, pixels, ink, wrap ? rectWidth : 0, align)
                                     : font->Render(text, pixels, ink);
    if (s) c = MakeImage(s, s->w, s->h, false, false);
    c.quick = true;
    if (!c.texture && tw > 0)
      Log::Warning("label \"" + text + "\" cannot be drawn: " + (s ? SDL_GetError() : "no memory"));
    if (!wrap && !newline) {
      c.oneLine = breaks ? std::max(tw, 1) : 1;
      key = LabelKey{text, pixels, kOneLine, 0, Rgba(color) | 0xFFu};
    }
  }
  Touch(c);
  return labels_.emplace(std::move(key), c).first->second;
}

SdlRenderer::Cached* SdlRenderer::FindLabel(const std::string& text, int pixels, int rectWidth, TextAlign align,
                                            Color color) {
  const uint32_t ink = Rgba(color) | 0xFFu;
  // On one line, a label is the same in any rectangle wide enough for it, however aligned (where
  // it sits is the drawing's business): a burst whose rectangle grows around a text of one size,
  // a number in rows of several widths.
  if (auto it = labels_.find(LabelKey{text, pixels, kOneLine, 0, ink});
      it != labels_.end() && (rectWidth <= 0 || rectWidth >= it->second.oneLine))
    return &it->second;
  auto it = labels_.find(LabelKey{text, pixels, rectWidth, static_cast<int>(align), ink});
  return it != labels_.end() ? &it->second : nullptr;
}

SDL_Surface* SdlRenderer::Resized(SDL_Surface* argb, int w, int h) {
  if (!argb || (argb->w == w && argb->h == h)) return argb;
  // In the source's own 32-bit format (SDL_image's SVGs are ABGR): converted after, at the
  // smaller size.
  const Uint32 format = argb->format->BytesPerPixel == 4 ? argb->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
  if (format != argb->format->format) argb = ToArgb(argb);
  if (!argb) return nullptr;
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (sized && SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) {
    SDL_FreeSurface(sized);
    sized = nullptr;
  }
  SDL_FreeSurface(argb);
  return ToArgb(sized);
}

namespace {
bool AllOpaque(const SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}
}  // namespace

SdlRenderer::InPlace SdlRenderer::OpenInPlace(int w, int h) {
  InPlace t;
  t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  if (t.texture && SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) == 0) {
    t.locked = true;
    t.pixels = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  }
  return t;
}

SdlRenderer::Cached SdlRenderer::CloseInPlace(InPlace& t, bool made, bool flip, bool picture) {
  Cached c;
  made = made && t.pixels;
  if (made) {
    if (flip) MirrorRows(t.pixels);
    if (picture) c = Compacted(t.pixels);
    c.opaque = AllOpaque(t.pixels);
    c.w = t.pixels->w;
    c.h = t.pixels->h;
  }
  if (t.pixels) SDL_FreeSurface(t.pixels);  // only the surface around the texture's pixels
  if (t.locked) SDL_UnlockTexture(t.texture);
  if (made && !c.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    c.texture = t.texture;
  } else if (t.texture) {
    SDL_DestroyTexture(t.texture);  // not made, or kept smaller
  }
  t = InPlace{};
  return c;
}

SdlRenderer::Cached SdlRenderer::Compacted(const SDL_Surface* argb) {
  Cached c;
  if (!keepRepeatsOnce_) return c;
  // Kept once when that saves at least this many pixels; a tile wide enough that its copies
  // stay few and each is a plain blit.
  constexpr long long kWorthPixels = 4096;
  constexpr int kTile = 32;
  auto runOf = [](std::pair<int, int> r, int across) {
    Run run;
    if (static_cast<long long>(r.second - r.first - kTile) * across >= kWorthPixels) run = {r.first, r.second, kTile};
    return run;
  };
  const Run across = runOf(LongestRepeat(argb, true), argb->h), down = runOf(LongestRepeat(argb, false), argb->w);
  if (!across.tile && !down.tile) return c;
  const int tw = across.Kept(argb->w), th = down.Kept(argb->h);
  // A kept line is the picture's own up to the end of the tile, and past it the line as far on
  // as the run was shortened.
  auto line = [](const Run& run, int kept) {
    return kept < run.start + run.tile ? kept : kept + (run.end - run.start - run.tile);
  };
  std::vector<Uint32> pixels(static_cast<size_t>(tw) * th);
  for (int y = 0; y < th; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                       static_cast<size_t>(line(down, y)) * argb->pitch);
    for (int x = 0; x < tw; ++x) pixels[static_cast<size_t>(y) * tw + x] = from[line(across, x)];
  }
  c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
  if (!c.texture) return Cached{};
  if (SDL_UpdateTexture(c.texture, nullptr, pixels.data(), tw * 4) != 0) {
    SDL_DestroyTexture(c.texture);
    return Cached{};
  }
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  c.across = across;
  c.down = down;
  return c;
}

size_t SdlRenderer::TextureBytes() const {
  size_t bytes = 0;
  auto add = [&bytes](const Cached& c) {
    if (c.texture) bytes += static_cast<size_t>(c.across.Kept(c.w)) * c.down.Kept(c.h) * 4;
  };
  for (const auto& [key, c] : textures_) add(c);
  for (const auto& [key, c] : labels_) add(c);
  return bytes;
}

SdlRenderer::Cached SdlRenderer::MakeImage(SDL_Surface* surface, int w, int h, bool flip, bool picture,
                                           const std::function<void(SDL_Surface*)>& beforeMirroring) {
  Cached c;
  if (!surface) return c;
  // SDL_image's SVGs come as ABGR: copied or resampled as they are, their red and blue are
  // swapped in the texture's memory after, instead of in a converted copy at full size.
  const bool swapped = software_ && surface->format->format == SDL_PIXELFORMAT_ABGR8888;
  if (!swapped) surface = ToArgb(surface);
  if (!surface) return c;
  if (software_) {
    // Resampled (or copied) straight into the texture's own memory: the picture is never held
    // twice at its full size on the way, once as pixels and once as a texture.
    InPlace t = OpenInPlace(w, h);
    bool made = t.pixels != nullptr;
    if (made && surface->w == w && surface->h == h) {
      for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(t.pixels->pixels) + static_cast<size_t>(y) * t.pixels->pitch,
                    static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(w) * 4);
    } else if (made) {
      SDL_Surface* into = swapped ? SDL_CreateRGBSurfaceWithFormatFrom(t.pixels->pixels, w, h, 32, t.pixels->pitch,
                                                                       SDL_PIXELFORMAT_ABGR8888)
                                  : t.pixels;
      made = into && SDL_SoftStretchLinear(surface, nullptr, into, nullptr) == 0;
      if (into && into != t.pixels) SDL_FreeSurface(into);  // only the surface around the texture's pixels
    }
    SDL_FreeSurface(surface);
    if (made && swapped) SwapRedAndBlue(t.pixels);
    if (made && beforeMirroring) beforeMirroring(t.pixels);
    return CloseInPlace(t, made, flip, picture);
  }
  surface = Resized(surface, w, h);
  if (!surface) return c;
  if (beforeMirroring) beforeMirroring(surface);
  if (flip) MirrorRows(surface);
  if (picture) c = Compacted(surface);
  if (!c.texture) c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (c.texture) {
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    c.w = w;
    c.h = h;
    c.opaque = AllOpaque(surface);
  }
  SDL_FreeSurface(surface);  // the texture holds its own copy
  return c;
}

void SdlRenderer::Modulate(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(texture, Byte(color.a));
}

void SdlRenderer::Touch(Cached& c) {
  c.lastUse = frame_;
  if (preparing_) c.preparedAt = frame_ + 1;  // for the frame to come
}

const std::string* SdlRenderer::SvgSource(const Picture& picture) {
  const AssetEntry& e = *picture.entry;
  if (!EndsWithNoCase(e.fullPath, ".svg")) return nullptr;
  auto it = svgText_.find(e.id);
  if (it == svgText_.end()) {
    std::ifstream in(e.fullPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    it = svgText_.emplace(e.id, text.str()).first;
  }
  return &it->second;
}

SdlRenderer::Cached SdlRenderer::CachedTexture(const std::string& svg, int w, int h, bool flip) {
  // Straight into the texture's memory: no surface of the same size beside it on the way.
  InPlace t;
  const bool read = pictureCache_->LoadInto(svg, w, h, [&](int pw, int ph, int& rowBytes) -> Uint8* {
    if (pw != w || ph != h) return nullptr;  // a file of another shape is not this picture's
    t = OpenInPlace(w, h);
    if (!t.pixels) return nullptr;
    rowBytes = t.pixels->pitch;
    return static_cast<Uint8*>(t.pixels->pixels);
  });
  Cached c = CloseInPlace(t, read, flip, true);
  c.quick = true;
  return c;
}

SDL_Surface* SdlRenderer::LoadBitmap(const AssetEntry& e) const {
  std::ifstream in(e.fullPath, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string bytes = read.str();
  // The size the file states, before the decoder makes room for it.
  if (std::string problem = PictureSizeProblem(bytes, maxPictureSide_); !problem.empty()) {
    Log::Error("picture \"" + e.path + "\" is not drawn: " + problem);
    SDL_SetError("%s", problem.c_str());
    return nullptr;
  }
  SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return src ? ToArgb(IMG_Load_RW(src, 1)) : nullptr;
}

SDL_Surface* SdlRenderer::PictureSurface(const Picture& picture, int w, int h, bool& slow) {
  slow = false;
  const AssetEntry& e = *picture.entry;
  if (const std::string* source = SvgSource(picture)) {
    const std::string& svg = *source;
    // SDL_image leaks a little on text that is no SVG at all; such a file is refused here.
    if (svg.find("<svg") == std::string::npos) {
      SDL_SetError("not an SVG file");
      return nullptr;
    }
    auto raster = [&](int rw, int rh) -> SDL_Surface* {
      SDL_RWops* src = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
      if (!src) return nullptr;
      SDL_Surface* s = IMG_LoadSizedSVG_RW(src, rw, rh);
      SDL_RWclose(src);
      if (s && (s->w <= 0 || s->h <= 0)) {  // text that parses to no drawing at all
        SDL_FreeSurface(s);
        SDL_SetError("no drawing in the SVG");
        s = nullptr;
      }
      return s;
    };
    const auto started = std::chrono::steady_clock::now();
    SDL_Surface* s = raster(w, h);
    // SDL_image keeps the drawing's aspect ratio inside the box; for a box of another shape,
    // rasterise large enough to cover it and resample down once, so it still fills the rectangle.
    // The first one only told its shape: it goes before the larger one is made.
    if (s && (s->w != w || s->h != h) && s->w > 0 && s->h > 0) {
      float k = std::max(static_cast<float>(w) / s->w, static_cast<float>(h) / s->h);
      int cw = std::min(kMaxPixels, static_cast<int>(std::ceil(s->w * k)));
      int ch = std::min(kMaxPixels, static_cast<int>(std::ceil(s->h * k)));
      SDL_FreeSurface(s);
      s = raster(cw, ch);
      if (!s) s = raster(w, h);
    }
    slow = s && std::chrono::steady_clock::now() - started >= PictureCache::kWorthKeeping;
    return s;
  }
  auto it = bitmaps_.find(e.id);
  if (it == bitmaps_.end()) it = bitmaps_.emplace(e.id, LoadBitmap(e)).first;
  if (!it->second) return nullptr;
  return SDL_DuplicateSurface(it->second);
}

SdlRenderer::Cached* SdlRenderer::StandIn(int id, bool flip, int w, int h) {
  // The smallest texture of the picture at least as large, else the largest if it is nearly so.
  Cached* best = nullptr;
  auto [from, to] = TexturesOf(kPictureImage, id);
  for (auto it = from; it != to; ++it) {
    Cached& c = it->second;
    if (std::get<5>(it->first) != flip || !c.texture) continue;
    bool covers = c.w >= w && c.h >= h, bestCovers = best && best->w >= w && best->h >= h;
    if (!best || (covers && (!bestCovers || c.w < best->w)) || (!covers && !bestCovers && c.w > best->w)) best = &c;
  }
  if (best && (best->w < w || best->h < h) && (best->w * 5 < w * 4 || best->h * 5 < h * 4)) return nullptr;
  return best;
}

const SdlRenderer::Cached& SdlRenderer::PictureTexture(const Picture& picture, int w, int h, bool flip, bool drawing) {
  ImageKey key{kPictureImage, picture.entry->id, 0, w, h, flip};
  // A picture whose size changes from one frame to the next (a pop, a pulse) is drawn scaled
  // from a texture it already has, until its size holds for a frame: rasterising every size on
  // the way costs a frame's time each and leaves a texture behind each.
  SizeTrack& track = sizes_[{picture.entry->id, flip}];
  if (drawing && track.frame != frame_) {
    track.before.clear();
    if (track.frame == frame_ - 1) std::swap(track.before, track.now);
    track.now.clear();
    track.frame = frame_;
  }
  const std::pair<int, int> size{w, h};
  if (drawing && std::find(track.now.begin(), track.now.end(), size) == track.now.end() && track.now.size() < 16)
    track.now.push_back(size);
  if (auto it = textures_.find(key); it != textures_.end()) {
    Touch(it->second);
    return it->second;
  }
  if (drawing && !track.before.empty() &&
      std::find(track.before.begin(), track.before.end(), size) == track.before.end())
    if (Cached* standIn = StandIn(picture.entry->id, flip, w, h)) {
      standIn->lastUse = frame_;
      return *standIn;
    }
  // A big picture of a panel that opens later is read back from the picture cache when it opens
  // (a file read, not a rasterisation); until then its pixels are not held here.
  static const Cached kLater;
  const std::string* svg = pictureCache_ ? SvgSource(picture) : nullptr;
  if (svg && preparingHidden_ && pictureCache_->Has(*svg, w, h)) return kLater;
  Cached c;
  if (svg) c = CachedTexture(*svg, w, h, flip);
  if (c.texture) {
    Touch(c);
    return textures_.emplace(key, c).first->second;
  }
  bool slow = false;
  SDL_Surface* s = PictureSurface(picture, w, h, slow);
  // Slow to rasterise: kept in the picture cache as it is drawn, at the rectangle's size.
  const bool keep = s && svg && slow && pictureCache_->Enabled();
  if (keep && preparingHidden_) {
    s = ToArgb(Resized(s, w, h));
    if (s) pictureCache_->Store(*svg, w, h, s);
    SDL_FreeSurface(s);
    return kLater;
  }
  if (s)
    c = MakeImage(s, w, h, flip, true, [&](SDL_Surface* sized) {
      if (keep) pictureCache_->Store(*svg, w, h, sized);
    });
  c.quick = keep;  // stored: read back quickly
  if (!c.texture) WarnOnce(picture.entry->id, "picture \"" + picture.Path() + "\" cannot be drawn: " + SDL_GetError());
  Touch(c);
  return textures_.emplace(key, c).first->second;
}

const SdlRenderer::Cached& SdlRenderer::ClipTexture(const Clip& clip, int frame, int w, int h, bool flip) {
  static const Cached kNone;
  const ClipInfo info = SdlClipLoader::Info(clip);
  if (!info.readable || info.frames <= 0) return kNone;  // the loader has said why
  frame = ((frame % info.frames) + info.frames) % info.frames;
  // What the clip holds open is given back once it is not drawn; a first frame prepared ahead is
  // decoded on its own and holds nothing, so it waits for its scene.
  const bool alone = preparing_ && frame == 0;
  if (!alone) clipsDrawn_[clip.entry->id] = {clip, frame_};
  ImageKey key{kClipImage, clip.entry->id, frame, w, h, flip};
  if (auto it = textures_.find(key); it != textures_.end()) {
    Touch(it->second);
    return it->second;
  }
  Cached c;
  // The loader decodes the frame over the one it is at; null when the clip cannot be decoded,
  // which the loader has said. The software renderer only reads what a texture is made of, so it
  // reads the loader's canvas through a surface of its own; otherwise the canvas is copied.
  SDL_Surface* canvas = alone ? nullptr : SdlClipLoader::Frame(clip, frame);
  SDL_Surface* s = nullptr;
  if (alone)
    s = SdlClipLoader::FirstFrame(clip);
  else if (canvas && software_)
    s = SDL_CreateRGBSurfaceWithFormatFrom(canvas->pixels, canvas->w, canvas->h, 32, canvas->pitch,
                                           canvas->format->format);
  else if (canvas)
    s = SDL_DuplicateSurface(canvas);
  const bool decoded = alone ? s != nullptr : canvas != nullptr;
  if (s) c = MakeImage(s, w, h, flip, false);
  c.quick = true;  // the next frame of a clip that plays on is a short decode
  if (!c.texture && decoded)
    WarnOnce(clip.entry->id, "clip \"" + clip.Path() + "\" cannot be drawn: " + SDL_GetError());
  Touch(c);
  // Only the frame on screen is kept as a texture, as the loader holds only that frame: one that
  // comes round again is decoded again.
  auto [from, to] = TexturesOf(kClipImage, clip.entry->id);
  for (auto it = from; it != to;) {
    if (it->second.lastUse < frame_ && it->second.preparedAt == 0) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  return textures_.emplace(key, c).first->second;
}

void SdlRenderer::WarnOnce(int id, const std::string& message) {
  if (warned_.insert(id).second) Log::Warning(message);
}

template <class Map>
void SdlRenderer::Evict(Map& map) {
  if (map.size() <= kMaxCachedTextures) return;
  // Drop the least recently drawn down to three quarters of the cap; never what this frame drew.
  std::vector<std::pair<uint64_t, typename Map::iterator>> byAge;
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it->second.lastUse < frame_) byAge.emplace_back(it->second.lastUse, it);
  std::sort(byAge.begin(), byAge.end(), [](auto& a, auto& b) { return a.first < b.first; });
  size_t excess = map.size() - kMaxCachedTextures * 3 / 4;
  for (size_t i = 0; i < byAge.size() && i < excess; ++i) {
    if (byAge[i].second->second.texture) SDL_DestroyTexture(byAge[i].second->second.texture);
    map.erase(byAge[i].second);
  }
}

}  // namespace Engine
