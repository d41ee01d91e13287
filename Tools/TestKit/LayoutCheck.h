// LayoutCheck: what a screen must never show a player, found on the frame as it is drawn: a
// label whose text, measured by the backend that draws it, is wider or taller than the label's
// rectangle or than the panel it sits on, and a picture box with no picture in it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Backend.h"
#include "Engine/Game.h"

class LayoutCheck {
 public:
  LayoutCheck() = delete;

  // Pixels of slack for rounding: a text this much larger still counts as fitting.
  static constexpr float kSlack = 1;

  // One line per text of the frame's draw list that does not fit: its label's path, the text as
  // drawn and both sizes. The panel of a label is its nearest ancestor that draws a picture (a
  // button, a row, a box).
  static std::vector<std::string> TextOverflows(Engine::Game& game, Engine::TextMeasure& measure);
  // One line per shown picture box (an image that is neither a plain colour nor empty on
  // purpose) that has no picture to draw.
  static std::vector<std::string> MissingPictures(Engine::Game& game);
  // One line per text of the frame's draw list with a Chinese character in it (a screen in
  // another language shows none), but for the texts in `allowed` (a language's own name).
  static std::vector<std::string> ChineseTexts(Engine::Game& game, const std::vector<std::string>& allowed = {});
  static bool HasChinese(std::string_view text);
  // "Canvas/Panel/EnterButton/Text".
  static std::string PathOf(const Engine::SceneObject& object);
};
