// A picture file is refused for the size its header states, before anything decodes it: a few
// bytes may claim 60000x60000 pixels. The start-up check of the game's pictures says why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Assets.h"
#include "Engine/PictureSize.h"

namespace {

namespace fs = std::filesystem;

std::string Big32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string Big16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string Little16(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// The frame of each format around a stated size; the pixels are never reached.
std::string Png(uint32_t w, uint32_t h) {
  const std::string header = Big32(w) + Big32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + header + "CRC!" + Big32(0) + "IEND" + "CRC!";
}
std::string Jpeg(uint32_t w, uint32_t h) {
  return std::string("\xff\xd8", 2) + "\xff\xe0" + Big16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
         "\xff\xc0" + Big16(11) + "\x08" + Big16(h) + Big16(w) + std::string("\x01\x01\x11\x00", 4) + "\xff\xd9";
}
std::string Gif(uint32_t screenW, uint32_t screenH, uint32_t imageW, uint32_t imageH) {
  return "GIF89a" + Little16(screenW) + Little16(screenH) + std::string("\0\0\0", 3) + "\x2c" + Little16(0) +
         Little16(0) + Little16(imageW) + Little16(imageH) + std::string("\0\x02\x02\x44\x01\0", 6) + ";";
}

TEST(PictureSize, APictureIsRefusedForTheSizeItsHeaderStates) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  // in the reason given; null: it may be drawn
  } cases[] = {
      {"png_claims_60000.png", Png(60000, 60000), "60000x60000 pixels, larger than a picture may be (4096x4096"},
      {"png_4096.png", Png(4096, 4096), nullptr},
      {"png_4097_tall.png", Png(16, 4097), "16x4097"},
      {"png_no_width.png", Png(0, 16), "0x16 pixels, which is no picture"},
      {"png_4_billion.png", Png(0xFFFFFFFF, 1), "4294967295x1"},
      {"jpeg_5000.jpg", Jpeg(5000, 100), "5000x100"},
      {"jpeg_small.jpg", Jpeg(640, 480), nullptr},
      {"gif_image_larger_than_its_screen.gif", Gif(16, 16, 9000, 9000), "9000x9000"},
      {"gif_small.gif", Gif(16, 16, 16, 16), nullptr},
  };
  const fs::path root = fs::temp_directory_path() / ("ringfight_picture_size_" + std::to_string(getpid()));
  fs::create_directories(root / "Art");
  Engine::AssetStore assets(root.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(root / "Art" / c.name, std::ios::binary) << c.bytes;
    const std::string problem = assets.PictureProblem(assets.GetPicture(std::string("Art/") + c.name));
    if (c.problem) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    } else {
      EXPECT_EQ(problem, "");
    }
  }
  fs::remove_all(root);
  // The screen's own limit, where it is lower.
  EXPECT_NE(Engine::PictureSizeProblem(Png(3000, 10), 2048).find("2048x2048 at most"), std::string::npos);
  EXPECT_EQ(Engine::PictureSizeProblem("<svg width=\"60000\" height=\"60000\"/>"), "");
}

}  // namespace
