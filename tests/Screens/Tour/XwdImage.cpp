/*
 * Cuts a rectangle out of an X screen dump and returns it as a 32-bit surface with opaque pixels.
 * The whole file is loaded, its big-endian header words are decoded, and the layout and the
 * rectangle are checked before a pixel is copied. Each pixel is then read in the dump's own byte
 * order and split by the header's colour masks.
 */
#include "tests/Screens/Tour/XwdImage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The header's fields are 32-bit big-endian words, in this order.
enum Field {
  kHeaderSize = 0,
  kVersion = 1,
  kWidth = 4,
  kHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColours = 19,
  kFieldCount = 25,
};
constexpr uint32_t kXwdVersion = 7;
constexpr size_t kColourSize = 12;  // one colour map entry

uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The byte of a pixel that a mask selects.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  // A zero mask has no set bit, so the loop below would never find one and would shift past the
  // word.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // With mask 0x00FF00 the shift is 8, so pixel 0x123456 gives 0x34.
  return ((pixel & mask) >> shift) & 0xFF;
}

}  // namespace

SDL_Surface* XwdImage::Read(const std::string& file, SDL_Rect area, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kFieldCount * 4) {
    why = "no X screen dump at " + file;
    return nullptr;
  }
  uint32_t h[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) h[i] = BigEndian(&bytes[i * 4]);
  // Pixels follow the header and the colour map: a 100-byte header with 256 colours puts them at
  // 100 + 256 * 12 = 3172. The arithmetic is 64-bit because a product of header words can exceed
  // 32 bits.
  const uint64_t start = uint64_t{h[kHeaderSize]} + uint64_t{h[kColours]} * kColourSize;
  if (h[kVersion] != kXwdVersion || h[kBitsPerPixel] != 32 ||
      start + uint64_t{h[kBytesPerLine]} * h[kHeight] > bytes.size()) {
    why = "the X screen dump is not a 32-bit XWD file: " + file;
    return nullptr;
  }
  if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || uint32_t(area.x + area.w) > h[kWidth] ||
      uint32_t(area.y + area.h) > h[kHeight]) {
    why = "the window lies outside the X screen";
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    why = SDL_GetError();
    return nullptr;
  }
  // The pixels' byte order is a header field of its own; the header words themselves are
  // big-endian either way.
  const bool msbFirst = h[kByteOrder] != 0;
  for (int y = 0; y < area.h; ++y) {
    const unsigned char* line = &bytes[start + uint64_t{h[kBytesPerLine]} * (area.y + y)] + area.x * 4;
    auto* to = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < area.w; ++x) {
      const unsigned char* p = line + x * 4;
      uint32_t pixel =
          msbFirst ? BigEndian(p) : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
      to[x] = 0xFF000000u | (Channel(pixel, h[kRedMask]) << 16) | (Channel(pixel, h[kGreenMask]) << 8) |
              Channel(pixel, h[kBlueMask]);
    }
  }
  return out;
}
