// libFuzzer target: any bytes as a record file. The loader must answer a record or a RecordError,
// whatever the nesting, the numbers or the size; nothing else may escape and nothing may crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Assets.h"

namespace {

// Reads one field of every kind the game's records use.
struct Probe {
  static Probe Read(const Engine::RecordReader& r) {
    for (const char* field : {"id", "count", "level"})
      if (r.Has(field)) r.Int(field);
    if (r.Has("rate")) r.Float("rate");
    if (r.Has("name")) r.Text("name");
    r.TextOr("explain", "");
    if (r.Has("parameters")) r.FloatList("parameters");
    if (r.Has("ids")) r.IntList("ids");
    if (r.Has("texts")) r.TextList("texts");
    if (r.Has("picture")) r.PictureField("picture");
    if (r.Has("pictures")) r.PictureList("pictures");
    if (r.Has("template")) r.TemplateField("template");
    return {};
  }
};

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("ringfight-fuzz-records-" + std::to_string(getpid()));
    std::filesystem::create_directories(f / "Probe");
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(Folder() / "Probe" / "p.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
  assets.AddRecordOverlay(Folder().string());
  try {
    assets.Load<Probe>("Probe/p");
  } catch (const Engine::RecordError&) {
  }
  return 0;
}
