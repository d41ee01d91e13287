#include "Engine/PictureSize.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

namespace {

uint32_t Byte(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }
uint32_t Big16(std::string_view b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
uint32_t Big32(std::string_view b, size_t at) { return Big16(b, at) << 16 | Big16(b, at + 2); }
uint32_t Little16(std::string_view b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }

// The frame of a JPEG: the first start-of-frame segment among those before the scan.
bool JpegSize(std::string_view b, long long& w, long long& h) {
  for (size_t at = 2; at + 4 <= b.size();) {
    if (Byte(b, at) != 0xFF) return false;
    const uint32_t marker = Byte(b, at + 1);
    if (marker == 0xFF) {  // fill bytes before a marker
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
      at += 2;
      continue;
    }
    const uint32_t length = Big16(b, at + 2);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 9 > b.size()) return false;
      h = Big16(b, at + 5);
      w = Big16(b, at + 7);
      return true;
    }
    if (marker == 0xDA || length < 2) return false;  // the scan, with no frame before it
    at += 2 + length;
  }
  return false;
}

// A GIF's logical screen, or its largest image where one is larger: each is decoded at its own size.
bool GifSize(std::string_view b, long long& w, long long& h) {
  if (b.size() < 13) return false;
  w = Little16(b, 6);
  h = Little16(b, 8);
  size_t at = 13 + ((Byte(b, 10) & 0x80) ? 3u << ((Byte(b, 10) & 7) + 1) : 0u);
  auto skipBlocks = [&]() {
    while (at < b.size() && Byte(b, at) != 0) at += 1 + Byte(b, at);
    ++at;
  };
  while (at < b.size()) {
    const uint32_t kind = Byte(b, at);
    if (kind == 0x21) {  // an extension: its label, then its blocks
      at += 2;
      skipBlocks();
    } else if (kind == 0x2C && at + 10 <= b.size()) {  // an image
      w = std::max<long long>(w, Little16(b, at + 5));
      h = std::max<long long>(h, Little16(b, at + 7));
      const uint32_t flags = Byte(b, at + 9);
      at += 10 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u) + 1;  // its colours, the code size
      skipBlocks();
    } else {
      break;  // the end, or a GIF cut short
    }
  }
  return true;
}

}  // namespace

bool StatedPictureSize(std::string_view b, long long& w, long long& h) {
  if (b.substr(0, 8) == "\x89PNG\r\n\x1a\n") {
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return false;
    w = Big32(b, 16);
    h = Big32(b, 20);
    return true;
  }
  if (b.substr(0, 3) == "\xff\xd8\xff") return JpegSize(b, w, h);
  if (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a") return GifSize(b, w, h);
  return false;
}

std::string PictureSizeProblem(std::string_view bytes, int maxSide) {
  long long w = 0, h = 0;
  if (!StatedPictureSize(bytes, w, h)) return {};
  const std::string stated = std::to_string(w) + "x" + std::to_string(h);
  if (w < 1 || h < 1) return "it says it is " + stated + " pixels, which is no picture";
  if (w > maxSide || h > maxSide)
    return "it says it is " + stated + " pixels, larger than a picture may be (" + std::to_string(maxSide) + "x" +
           std::to_string(maxSide) + " at most)";
  return {};
}

}  // namespace Engine
