// Decodes a GIF a frame at a time onto one canvas: what a clip holds while it plays is its file's
// bytes and the picture on screen, not every frame. Asking for the next frame composites it over
// the one before (each frame's disposal, transparency, local or global colours, interlacing and
// place on the canvas); asking for an earlier one starts again from the first.
// The file's blocks are all checked when it is opened (sizes, frames inside the canvas, colour
// tables, block lengths); a frame's compressed pixels are checked as they are decoded. A damaged
// file is refused with the reason, never read past its end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GifDecoder {
 public:
  // The renderer draws nothing wider or taller than this; a bigger canvas is a damaged file.
  static constexpr int kMaxSide = 8192;

  // Reads the header and walks every block. False, with the reason, when the file is not a GIF
  // with at least one frame or any block is damaged.
  bool Open(std::vector<uint8_t> bytes, std::string& error);
  int Width() const { return width_; }
  int Height() const { return height_; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  // How long each frame shows as the file says, in milliseconds (0 when it says nothing).
  int DelayMs(int frame) const { return frames_[static_cast<size_t>(frame)].delayMs; }

  // Makes the canvas show frame `frame` (0 <= frame < FrameCount()). False, with the reason, when
  // its pixels are damaged; the canvas is then not a frame of the clip until the next success.
  bool Seek(int frame, std::string& error);
  // The frame on the canvas; -1 before the first Seek and after a failed one.
  int Current() const { return current_; }
  // Width() x Height() pixels, 0xAARRGGBB, rows without padding; see-through where nothing is drawn.
  const uint32_t* Canvas() const { return canvas_.data(); }
  uint32_t* Canvas() { return canvas_.data(); }

 private:
  struct Frame {
    size_t pixels = 0;  // offset of the LZW minimum code size byte
    int x = 0, y = 0, w = 0, h = 0;
    size_t palette = 0;  // offset of its colour table
    int colours = 0;
    bool interlaced = false;
    int disposal = 0;      // 2: cleared after it shows, 3: what was under it put back
    int transparent = -1;  // the colour index not drawn, or -1
    int delayMs = 0;
  };

  // Draws frame `index` over the canvas.
  bool Draw(const Frame& f, std::string& error);
  // What the frame on the canvas asks for before the next is drawn.
  void Dispose(const Frame& f);

  std::vector<uint8_t> bytes_;
  int width_ = 0, height_ = 0;
  std::vector<Frame> frames_;
  std::vector<uint32_t> canvas_;
  std::vector<uint32_t> under_;  // what frame current_ covers, while its disposal is 3
  int current_ = -1;
};

}  // namespace Engine
