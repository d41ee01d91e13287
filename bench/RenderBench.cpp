// What one frame of drawing costs on the software renderer once textures and labels are cached.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/OffscreenRenderer.h"

namespace {

using namespace Engine;

// A busy screen: 60 pictures of 64-96 px (a board of cells and props) and 30 short labels.
DrawList BusyFrame(AssetStore& assets) {
  std::vector<std::string> svgs;
  std::filesystem::path art = std::filesystem::path(assets.Root()) / "Art";
  // Passing ec makes a folder that cannot be opened yield no entries instead of throwing, so the
  // returned list is then empty.
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(art, ec))
    if (e.is_regular_file() && e.path().extension() == ".svg")
      svgs.push_back(std::filesystem::relative(e.path(), assets.Root()).string());
  // Directory order is unspecified; sorting puts the same pictures in the same cells on each run
  // over the same files.
  std::sort(svgs.begin(), svgs.end());
  DrawList list;
  // Guards the modulo by svgs.size() below, and gives the caller an empty list to test for.
  if (svgs.empty()) return list;
  for (int i = 0; i < 60; ++i) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Picture;
    cmd.picture = assets.GetPicture(svgs[i % svgs.size()]);
    float size = 64.0f + (i % 3) * 16.0f;
    // Six columns and ten rows: i = 59 lands at x 450, y 848 with size 96. Cells are 88 apart, so
    // a 96 px picture overlaps its right-hand neighbour.
    cmd.rect = {static_cast<float>(10 + (i % 6) * 88), static_cast<float>(20 + (i / 6) * 92), size, size};
    cmd.color = {1, 1, 1, i % 5 == 0 ? 0.6f : 1.0f};
    list.push_back(cmd);
  }
  const char* texts[] = {"攻击", "Lv 3",       "1250", "该格子无法升级", "HP 87/120", "移动",
                         "x2",   "Ring Fight", "+15",  "回合 4"};
  for (int i = 0; i < 30; ++i) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = texts[i % 10];
    // Ten texts and two sizes step together, so each text keeps one size: "Lv 3" is at 24 for i =
    // 1, 11 and 21.
    cmd.fontPixels = i % 2 ? 24.0f : 32.0f;
    cmd.rect = {static_cast<float>(10 + (i % 3) * 175), static_cast<float>(40 + (i / 3) * 90), 170, 40};
    cmd.color = {1, 1, i % 4 == 0 ? 0.5f : 1.0f, 1};
    list.push_back(cmd);
  }
  return list;
}

void BM_OffscreenFrame_WarmNoFirstRasterisation(benchmark::State& state) {
  AssetStore assets(RINGFIGHT_ASSET_DIR);
  DrawList list = BusyFrame(assets);
  if (list.empty()) {
    state.SkipWithError("no SVG pictures under Assets/Art");
    return;
  }
  OffscreenRenderer renderer(assets, 540, 960);
  renderer.Render(list);  // warm-up: rasterise pictures, render labels
  for (auto _ : state) renderer.Render(list);
  // 60 pictures plus 30 labels give 90.
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_OffscreenFrame_WarmNoFirstRasterisation)->Unit(benchmark::kMillisecond);

}  // namespace
