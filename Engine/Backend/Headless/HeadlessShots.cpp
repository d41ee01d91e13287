// The headless runner's screenshots: the frame's draw list through the SDL software renderer,
// offscreen. A library of its own, so that the headless backend needs no SDL renderer without it.
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"

namespace Engine {

struct HeadlessRunner::Shots {
  Shots(AssetStore& assets, int width, int height) : renderer(assets, width, height) {}
  OffscreenRenderer renderer;
};

bool HeadlessRunner::RenderToPng(const std::string& file) {
  DrawList list;
  game_.BuildDrawList(list);
  const Viewport& vp = game_.GetViewport();
  if (!shots_ || shots_->renderer.Width() != vp.width || shots_->renderer.Height() != vp.height) {
    shots_.reset();  // the old one's textures go before a new SDL renderer starts
    shots_ = ShotsPtr(new Shots(game_.Assets(), vp.width, vp.height), [](Shots* s) { delete s; });
  }
  return shots_->renderer.RenderToPng(list, file);
}

}  // namespace Engine
