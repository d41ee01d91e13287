/*
 * Indexes a GIF's blocks up front, then decompresses frames on demand onto one shared canvas. Open
 * keeps the file's bytes and records where each frame's palette and pixels start in them, leaving
 * the pixels compressed. Seek walks forward from current_ a frame at a time: Dispose undoes what
 * the shown frame asks to have undone, under_ takes a copy of the area if the new frame will need
 * it put back, and Draw decodes over the result. Draw uses the recorded offsets and rectangles
 * without checking them again, so it relies on Open having succeeded.
 */
#include "Engine/Backend/Sdl/GifDecoder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {
namespace {

constexpr int kMaxCodeBits = 12;  // LZW codes in a GIF never grow past this
constexpr int kMaxCodes = 1 << kMaxCodeBits;

// The caller must know that i + 1 is inside the data. Bytes 0x2C 0x01 give 44 + 256 = 300; the
// largest result is 65535, so adding a position and a size cannot overflow an int.
int Le16(const std::vector<uint8_t>& d, size_t i) { return d[i] | (d[i + 1] << 8); }

// Moves i past a run of sub-blocks and its terminator; false when the file ends first.
bool SkipSubBlocks(const std::vector<uint8_t>& d, size_t& i) {
  while (i < d.size() && d[i] != 0) i += d[i] + 1u;
  if (i >= d.size()) return false;
  ++i;
  return true;
}

// The bits of a frame's pixels, read across its sub-blocks, least significant first.
class CodeReader {
 public:
  // Starting with blockEnd_ equal to pos_ makes the first Read take the byte at `at` as a
  // sub-block length.
  CodeReader(const std::vector<uint8_t>& d, size_t at) : d_(d), pos_(at), blockEnd_(at) {}
  // False when the sub-blocks end before `bits` more bits.
  bool Read(int bits, int& code) {
    while (have_ < bits) {
      if (pos_ == blockEnd_) {
        // The terminator is not passed, so a further Read that needs more bytes fails here again.
        if (pos_ >= d_.size() || d_[pos_] == 0) return false;
        blockEnd_ = pos_ + 1 + d_[pos_];
        ++pos_;
        if (blockEnd_ > d_.size()) return false;
      }
      // With codes of at most 12 bits, at most 11 are waiting here, so the new byte reaches 19
      // bits at most and fits acc_.
      acc_ |= static_cast<uint32_t>(d_[pos_++]) << have_;
      have_ += 8;
    }
    code = static_cast<int>(acc_ & ((1u << bits) - 1));
    acc_ >>= bits;
    have_ -= bits;
    return true;
  }

 private:
  const std::vector<uint8_t>& d_;
  size_t pos_, blockEnd_;
  uint32_t acc_ = 0;
  int have_ = 0;
};

}  // namespace

bool GifDecoder::Open(std::vector<uint8_t> bytes, std::string& error) {
  bytes_ = std::move(bytes);
  frames_.clear();
  canvas_.clear();
  under_.clear();
  current_ = -1;
  const std::vector<uint8_t>& d = bytes_;
  if (d.size() < 13 || d[0] != 'G' || d[1] != 'I' || d[2] != 'F') {
    error = "not a GIF";
    return false;
  }
  width_ = Le16(d, 6);
  height_ = Le16(d, 8);
  if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) {
    error = "a canvas of " + std::to_string(width_) + "x" + std::to_string(height_) + " pixels";
    return false;
  }
  size_t i = 13;
  size_t globalPalette = 0;
  int globalColours = 0;
  if (d[10] & 0x80) {
    globalPalette = i;
    // The low three bits n stand for 2^(n+1) colours: 7 gives 256 colours, which take 768 bytes.
    globalColours = 2 << (d[10] & 7);
    i += 3u * static_cast<size_t>(globalColours);
    if (i > d.size()) {
      error = "it ends in its colour table";
      return false;
    }
  }
  Frame next;  // what a graphic control block says of the next frame
  while (i < d.size()) {
    const uint8_t block = d[i];
    if (block == 0x3B) break;
    if (block == 0x21) {
      if (i + 2 >= d.size()) {
        error = "it ends in an extension";
        return false;
      }
      const bool control = d[i + 1] == 0xF9;
      i += 2;
      // i is on the sub-block's length byte and stays there, because SkipSubBlocks must start from
      // it. A control block shorter than 4 bytes leaves `next` as it was.
      if (control && d[i] >= 4 && i + 4 < d.size()) {
        next.disposal = (d[i + 1] >> 2) & 7;
        next.delayMs = Le16(d, i + 2) * 10;
        next.transparent = (d[i + 1] & 1) ? d[i + 4] : -1;
      }
      if (!SkipSubBlocks(d, i)) {
        error = "it ends in an extension";
        return false;
      }
    } else if (block == 0x2C) {
      if (i + 10 > d.size()) {
        error = "it ends in frame " + std::to_string(frames_.size() + 1) + "'s header";
        return false;
      }
      Frame f = next;
      // Reset so that one control block's delay, disposal and transparency do not carry over to
      // later frames.
      next = Frame{};
      f.x = Le16(d, i + 1);
      f.y = Le16(d, i + 3);
      f.w = Le16(d, i + 5);
      f.h = Le16(d, i + 7);
      const uint8_t flags = d[i + 9];
      f.interlaced = flags & 0x40;
      i += 10;
      const std::string which = "frame " + std::to_string(frames_.size() + 1);
      // Seek, Dispose and Draw index the canvas without clipping because of this check. Touching
      // the edge is allowed: x 90 with width 10 fits a canvas 100 wide.
      if (f.x + f.w > width_ || f.y + f.h > height_) {
        error = which + " lies outside the canvas";
        return false;
      }
      if (flags & 0x80) {
        f.palette = i;
        f.colours = 2 << (flags & 7);
        i += 3u * static_cast<size_t>(f.colours);
      } else {
        f.palette = globalPalette;
        f.colours = globalColours;
      }
      if (f.colours == 0) {
        error = which + " has no colour table";
        return false;
      }
      if (i >= d.size()) {
        error = "it ends in " + which;
        return false;
      }
      if (d[i] < 1 || d[i] > 8) {
        error = which + " has an LZW code size of " + std::to_string(d[i]);
        return false;
      }
      f.pixels = i++;
      if (!SkipSubBlocks(d, i)) {
        error = "it ends in " + which;
        return false;
      }
      frames_.push_back(f);
    } else {
      error = "an unknown block at byte " + std::to_string(i);
      return false;
    }
  }
  // Without its trailer the file was cut, even where a block ends: frames would be missing.
  if (i >= d.size()) {
    error = "it is cut short";
    return false;
  }
  if (frames_.empty()) {
    error = "no frame";
    return false;
  }
  return true;
}

bool GifDecoder::Seek(int frame, std::string& error) {
  if (frame < 0 || frame >= FrameCount()) {
    error = "no frame " + std::to_string(frame);
    return false;
  }
  if (frame == current_) return true;
  if (current_ < 0 || frame < current_) {  // from the start, on an empty canvas
    canvas_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    current_ = -1;
  }
  while (current_ < frame) {
    // This has to come before under_ is refilled below, since it may still need the copy saved for
    // the frame on the canvas.
    if (current_ >= 0) Dispose(frames_[static_cast<size_t>(current_)]);
    const int n = current_ + 1;
    const Frame& f = frames_[static_cast<size_t>(n)];
    if (f.disposal == 3 && f.w > 0 && f.h > 0) {
      under_.resize(static_cast<size_t>(f.w) * static_cast<size_t>(f.h));
      for (int y = 0; y < f.h; ++y)
        std::copy_n(&canvas_[static_cast<size_t>(f.y + y) * width_ + f.x], f.w, &under_[static_cast<size_t>(y) * f.w]);
    }
    if (!Draw(f, error)) {
      error = "frame " + std::to_string(n + 1) + ": " + error;
      // The canvas may be half drawn, so the next Seek must start again from an empty one.
      current_ = -1;
      return false;
    }
    current_ = n;
  }
  return true;
}

void GifDecoder::Dispose(const Frame& f) {
  // An empty frame may sit right at the canvas edge, where there is no pixel to take the address
  // of.
  if ((f.disposal != 2 && f.disposal != 3) || f.w == 0 || f.h == 0) return;
  for (int y = 0; y < f.h; ++y) {
    uint32_t* row = &canvas_[static_cast<size_t>(f.y + y) * width_ + f.x];
    if (f.disposal == 2)
      std::fill_n(row, f.w, 0u);
    else
      std::copy_n(&under_[static_cast<size_t>(y) * f.w], f.w, row);
  }
}

bool GifDecoder::Draw(const Frame& f, std::string& error) {
  const size_t total = static_cast<size_t>(f.w) * static_cast<size_t>(f.h);
  if (total == 0) return true;
  std::array<uint32_t, 256> colours;
  colours.fill(0xFF000000u);  // an index past the table is black
  for (int c = 0; c < f.colours && c < 256; ++c) {
    const uint8_t* rgb = &bytes_[f.palette + 3u * static_cast<size_t>(c)];
    colours[static_cast<size_t>(c)] = 0xFF000000u | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
  }

  // Where the next pixel goes: rows in order, or in the four passes of an interlaced frame.
  static constexpr int kPassStart[4] = {0, 4, 2, 1};
  static constexpr int kPassStep[4] = {8, 8, 4, 2};
  int col = 0, row = 0, pass = 0;
  size_t written = 0;
  auto put = [&](uint8_t index) {
    // Without a transparent colour this compares with -1, which no index equals. A skipped pixel
    // still counts as written and moves the position on.
    if (index != f.transparent)
      canvas_[static_cast<size_t>(f.y + row) * width_ + static_cast<size_t>(f.x + col)] = colours[index];
    ++written;
    if (++col < f.w) return;
    col = 0;
    if (!f.interlaced) {
      ++row;
      return;
    }
    // Passes with no row in a low frame are skipped. A height of 10 gives rows 0, 8, then 4, then
    // 2, 6, then 1, 3, 5, 7, 9.
    row += kPassStep[pass];
    while (row >= f.h && pass < 3) row = kPassStart[++pass];
  };

  const int minBits = bytes_[f.pixels];
  const int clear = 1 << minBits, end = clear + 1;
  std::array<uint16_t, kMaxCodes> prefix;
  std::array<uint8_t, kMaxCodes> suffix;
  std::array<uint8_t, kMaxCodes + 1> stack;  // one string, last pixel first
  int bits = minBits + 1, nextCode = clear + 2, prev = -1;
  uint8_t first = 0;  // the first pixel of the string before
  CodeReader in(bytes_, f.pixels + 1);
  while (written < total) {
    int code;
    if (!in.Read(bits, code)) {
      error = "its pixels end early";
      return false;
    }
    if (code == clear) {
      bits = minBits + 1;
      nextCode = clear + 2;
      prev = -1;
      continue;
    }
    if (code == end) break;
    size_t n = 0;
    // The first code after a clear must be a plain colour index, and it adds no table entry
    // because there is no string before it to extend.
    if (prev < 0) {
      if (code > end) {
        error = "a bad LZW code";
        return false;
      }
      first = static_cast<uint8_t>(code);
      stack[n++] = first;
    } else {
      int c = code;
      // A code equal to nextCode names the entry this very step is about to add. With a code size
      // of 2, the codes 4 (clear), 1, 6 reach this with nextCode 6: the string is 1 followed by
      // its own first pixel, so 1, 1.
      if (code >= nextCode) {
        if (code > nextCode) {
          error = "a bad LZW code";
          return false;
        }
        stack[n++] = first;  // the string before and its own first pixel
        c = prev;
      }
      // A prefix is always a lower code than its entry, so the chain ends at a plain colour index.
      while (c > end) {
        stack[n++] = suffix[static_cast<size_t>(c)];
        c = prefix[static_cast<size_t>(c)];
      }
      first = static_cast<uint8_t>(c);
      stack[n++] = first;
      if (nextCode < kMaxCodes) {
        prefix[static_cast<size_t>(nextCode)] = static_cast<uint16_t>(prev);
        suffix[static_cast<size_t>(nextCode)] = first;
        // Codes widen as soon as the next free one needs another bit: with a code size of 2,
        // adding entry 7 makes nextCode 8 and bits goes from 3 to 4. Once 4096 codes exist the
        // table stays as it is until a clear.
        if (++nextCode == (1 << bits) && bits < kMaxCodeBits) ++bits;
      }
    }
    prev = code;
    while (n > 0 && written < total) put(stack[--n]);
  }
  // Reached with pixels lacking only when the end code came too soon; surplus pixels are dropped
  // by the loop above.
  if (written < total) {
    error = "its pixels end early";
    return false;
  }
  return true;
}

}  // namespace Engine
