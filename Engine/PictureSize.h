// The size a picture file says it has, read from its header before anything decodes it: a file
// of a few bytes can claim 60000x60000 pixels, and a decoder would try to make room for them.
// Both the start-up check of the game's pictures and the renderer's loading refuse a picture
// whose stated size is beyond kMaxPictureSide (or what the screen can take) with the reason.
#pragma once
#include <string>
#include <string_view>

namespace Engine {

// No picture of the game is larger on either side: a full-screen backdrop is 1080x1920 at most.
constexpr int kMaxPictureSide = 4096;

// The width and height the header states: a PNG's, a JPEG's frame, a GIF's screen and its largest
// image. False when the bytes state none (an SVG is drawn at whatever size it is asked for).
bool StatedPictureSize(std::string_view bytes, long long& w, long long& h);

// Why a picture stating that size cannot be decoded; empty when it can. maxSide: the largest side
// allowed (kMaxPictureSide, or less when the screen takes no more).
std::string PictureSizeProblem(std::string_view bytes, int maxSide = kMaxPictureSide);

}  // namespace Engine
