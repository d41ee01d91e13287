// The fonts the labels are drawn with, each mapped into memory once for the process: the game's
// own cut of its CJK font (the characters of the game's texts, made by the build), and the full
// font for a label with a character the cut lacks (a file path or an error in a notice, say).
#pragma once
#include <string>

#include "Engine/Backend/Sdl/FontFace.h"

namespace Engine {

// The face that draws this text: the game's cut when it has a glyph for every character of the
// text, else the full font (opened the first time a text needs it). Null (the reason logged
// once) when there is no font.
const FontFace* LabelFont(const std::string& text);

// The file of the face LabelFont gives for this text; empty when there is no font.
std::string LabelFontFile(const std::string& text);

}  // namespace Engine
