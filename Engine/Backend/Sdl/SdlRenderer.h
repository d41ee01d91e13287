// Turns a frame's draw list into pixels on an SDL renderer (a window or an offscreen surface).
// Everything is drawn 1:1 at the output size: pictures are rasterised (SVG) or resampled (PNG,
// clip frames) once per drawn pixel size and kept as textures, and labels are rendered once per
// text, size and width (in white), so a steady frame only copies textures. Scaling in the
// software renderer at draw time costs several times more.
// Labels are made in their colour; tints and fades of pictures, and the fades of labels, are
// SDL's colour and alpha modulation as they are drawn. Only the texture of each is kept (not the
// pixels it was made from, nor tinted copies): memory is what a phone has least of, and the
// slower blit of a modulated copy costs little at this size.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Backend.h"

namespace Engine {

class PictureCache;

class SdlRenderer final : public TextMeasure {
 public:
  SdlRenderer(SDL_Renderer* renderer, AssetStore& assets);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the target with `clear` and draws the list in order.
  void Render(const DrawList& list, Color clear = {0.06f, 0.07f, 0.13f, 1});
  // Paints the bars outside the portrait canvas black.
  void Letterbox(const Viewport& viewport);
  // Makes the texture one command will draw, without drawing it (pictures and labels of a scene
  // that is loading in the background).
  // `shown`: its object shows when the scene starts. A big picture of one that does not (a panel
  // that opens later) is only made ready in the picture cache, if there is one.
  void Prepare(const DrawCommand& cmd, bool shown = true);

  // The size of the label this command draws: the same texture as drawing it makes (and keeps).
  Vec2 MeasureText(const DrawCommand& cmd) override;

  // Where big SVG pictures are looked for before they are rasterised, and kept after (null:
  // nowhere). It outlives the renderer.
  void UsePictureCache(PictureCache* cache) { pictureCache_ = cache; }

  // SDL_image, started once for the whole process; true once it has been (labels need nothing
  // started: their fonts are opened as the first label needs them).
  static bool InitLibraries();

  // The next frame to draw, `first`, is a new scene's first: what it does not draw is given back
  // now, except what was prepared for it while the scene before was on screen.
  void SceneChanging(const DrawList& first);
  size_t CachedTextureCount() const { return textures_.size() + labels_.size(); }
  // The bytes of pixels its textures hold.
  size_t TextureBytes() const;
  // Whether a big picture with a long run of identical columns or rows (a panel's straight middle)
  // keeps a tile of that run once and repeats it as it is drawn; on unless turned off. Drawn
  // either way, the pixels are the same.
  void KeepRepeatsOnce(bool on) { keepRepeatsOnce_ = on; }

  static constexpr size_t kMaxCachedTextures = 512;  // of each kind: pictures, labels
  // Drawn frames after which what none of them drew is given back (a world left, a panel closed,
  // a number no longer shown), and how often that is looked for.
  static constexpr uint64_t kIdleFrames = 1800;
  // Sooner for what is quick to make again: a label (a text layout, and numbers that count up
  // leave one behind per value), a picture read back from the picture cache, a clip's frame.
  static constexpr uint64_t kQuickIdleFrames = 300;
  static constexpr uint64_t kSweepEvery = 300;
  // Drawn frames without a clip after which its decoded frames and texture are given back: drawn
  // frames stop when the screen is at rest, so this is soon (one frame off is not yet "gone").
  static constexpr uint64_t kClipIdleFrames = 1;

 private:
  // Full columns (or rows) [start, end) of a picture are all the same: the texture keeps `tile`
  // of them, at [start, start + tile), and what follows the run after them. tile 0: kept whole.
  struct Run {
    int start = 0, end = 0, tile = 0;
    int Kept(int length) const { return tile ? length - (end - start) + tile : length; }
  };
  struct Cached {
    SDL_Texture* texture = nullptr;  // null: could not be made (not retried)
    int w = 0, h = 0;                // the picture's size; its texture's is less by its runs
    Run across, down;                // repeated columns, repeated rows
    uint64_t lastUse = 0;            // the last frame that drew or prepared it
    uint64_t preparedAt = 0;         // the frame it was last prepared for ahead of a draw; 0: never
    bool opaque = false;             // every pixel at full alpha: drawn untinted, it is a plain copy
    bool quick = false;              // quick to make again (kQuickIdleFrames)
    int oneLine = 0;                 // a label on one line: the narrowest rectangle that keeps it so
  };
  // kind (picture or clip), asset id, clip frame, pixel width, pixel height, mirrored
  using ImageKey = std::tuple<int, int, int, int, int, bool>;
  // text, pixel size, rectangle width, alignment, colour as 0xRRGGBBFF
  using LabelKey = std::tuple<std::string, int, int, int, uint32_t>;
  static constexpr int kOneLine = -1;  // the rectangle width of a label on one line (alignment 0)

  // The first command of the list that is not hidden under an opaque full-output picture or clip.
  size_t FirstVisible(const DrawList& list);
  void DrawPicture(const DrawCommand& cmd);
  void DrawSolid(const DrawCommand& cmd);
  void DrawText(const DrawCommand& cmd);
  void DrawClipFrame(const DrawCommand& cmd);
  // Draws the image into the w x h rectangle at x, y (scaled if it is another size).
  void DrawImage(const Cached& image, const DrawCommand& cmd, int x, int y, int w, int h);

  // drawing: for a draw in this frame (not a Prepare), which may be served by a stand-in.
  const Cached& PictureTexture(const Picture& picture, int w, int h, bool flip, bool drawing);
  // A texture of the picture at another size that can be drawn scaled to w x h, or null.
  Cached* StandIn(int id, bool flip, int w, int h);
  const Cached& ClipTexture(const Clip& clip, int frame, int w, int h, bool flip);
  const Cached& LabelTexture(const std::string& text, int pixels, int rectWidth, TextAlign align, Color color);
  // The label of a text command at the size it is drawn: its own, or for a text made larger than
  // its label (fitPixels), the largest size from there down to fitPixels that its rectangle holds.
  const Cached& FittedLabel(const DrawCommand& cmd, int w, int h);
  // The label already made for this, or null.
  Cached* FindLabel(const std::string& text, int pixels, int rectWidth, TextAlign align, Color color);
  void PrepareOne(const DrawCommand& cmd);
  // Makes a texture of a surface (taking it), resampled to w x h and mirrored if asked;
  // `beforeMirroring` sees the w x h pixels first (to keep them in the picture cache). A picture
  // (`picture`) keeps its repeated runs once.
  Cached MakeImage(SDL_Surface* surface, int w, int h, bool flip, bool picture,
                   const std::function<void(SDL_Surface*)>& beforeMirroring = {});
  // A texture of the finished pixels of a picture, with its long runs kept once when that saves
  // enough; no texture (and nothing changed) when it would not.
  Cached Compacted(const SDL_Surface* argb);
  // The ARGB8888 surface (taken) at w x h: itself, or resampled.
  static SDL_Surface* Resized(SDL_Surface* argb, int w, int h);
  static void Modulate(SDL_Texture* texture, Color color);
  // Marks a texture used in this frame (and prepared, during a Prepare).
  void Touch(Cached& c);
  // The picture rasterised or decoded (the caller frees it); `slow`: it took long enough to be worth
  // keeping in the picture cache.
  SDL_Surface* PictureSurface(const Picture& picture, int w, int h, bool& slow);
  // A PNG (or another file SDL_image reads) decoded as ARGB8888; null, the reason logged, when it
  // cannot be read or states a size beyond maxPictureSide_.
  SDL_Surface* LoadBitmap(const AssetEntry& e) const;
  // A streaming texture locked so that its pixels are written in place, seen as a surface.
  struct InPlace {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // null: the texture could not be made or locked
    bool locked = false;
  };
  InPlace OpenInPlace(int w, int h);
  // Unlocks it and answers the texture (mirrored first if asked), or no texture when `made` is
  // false or it could not be made. A picture keeps its repeated runs once.
  Cached CloseInPlace(InPlace& t, bool made, bool flip, bool picture);
  // The picture's SVG text (read once), or null for a picture of another kind.
  const std::string* SvgSource(const Picture& picture);
  // A texture of the pixels the picture cache keeps for this SVG at w x h; no texture if none.
  Cached CachedTexture(const std::string& svg, int w, int h, bool flip);
  void WarnOnce(int id, const std::string& message);
  template <class Map>
  void Evict(Map& map);
  // Gives back what has been neither drawn since `drawnBefore` (`quickDrawnBefore` for what is
  // quick to make again) nor prepared after frame `preparedBefore` was drawn (frame numbers).
  void Sweep(uint64_t drawnBefore, uint64_t preparedBefore, uint64_t quickDrawnBefore);
  // Gives back the decoded frames and textures of the clips not drawn since `notDrawnSince` (a
  // frame number); answers how many.
  size_t ReleaseClips(uint64_t notDrawnSince);

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  using TextureMap = std::map<ImageKey, Cached>;
  // The textures of one picture or clip: every size, frame and mirroring of it.
  std::pair<TextureMap::iterator, TextureMap::iterator> TexturesOf(int kind, int id);
  TextureMap textures_;
  std::map<LabelKey, Cached> labels_;
  struct SizeTrack {
    uint64_t frame = 0;                       // the last frame that drew the picture
    std::vector<std::pair<int, int>> now;     // the sizes that frame drew it at
    std::vector<std::pair<int, int>> before;  // those of the frame before, if it drew it
  };
  std::map<std::pair<int, bool>, SizeTrack> sizes_;  // by picture asset id and mirroring
  bool preparingHidden_ = false;                     // inside Prepare, for an object not shown at the start
  bool keepRepeatsOnce_ = true;
  bool software_ = false;    // SDL's software renderer: a texture's pixels can be written in place
  int maxPictureSide_ = 0;   // the largest side of a picture file it decodes (its textures' limit too)
  bool preparing_ = false;   // inside Prepare
  uint64_t sceneStart_ = 0;  // the frame that began the current scene
  std::map<int, std::pair<Clip, uint64_t>> clipsDrawn_;  // by asset id: the clip, the last frame it was drawn
  std::map<int, std::string> svgText_;                   // SVG source by asset id, read once
  std::map<int, SDL_Surface*> bitmaps_;                  // decoded PNGs (ARGB8888) by asset id
  std::set<int> warned_;
  PictureCache* pictureCache_ = nullptr;
};

}  // namespace Engine
