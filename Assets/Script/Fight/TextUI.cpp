/*
 * Turns numbers into short label texts, choosing the divisor and suffix by size; values below
 * 1000, negative ones included, stay unabbreviated.
 */
#include "Assets/Script/Fight/TextUI.h"

#include "Engine/NumberFormat.h"

namespace Script {

std::string TextUI::IntForm(int32_t value) {
  int32_t divisor = 1;
  const char* suffix = "";
  if (value >= 1000000) {
    divisor = 1000000;
    suffix = "M";
  } else if (value >= 1000) {
    divisor = 1000;
    suffix = "K";
  }
  // Integer division drops the remainder: 1999 shows as 1K and 999999 as 999K.
  return Engine::NumberFormat::FormatInt(value / divisor) + suffix;
}

std::string TextUI::RealForm(float value) {
  float divisor = 1;
  const char* suffix = "";
  if (value >= 1000000.0f) {
    divisor = 1000000.0f;
    suffix = "M";
  } else if (value >= 1000.0f) {
    divisor = 1000.0f;
    suffix = "K";
  }
  // The fraction survives here, unlike in IntForm: 1500 gives 1.5.
  float quotient = value / divisor;
  return Engine::NumberFormat::FormatGeneral(static_cast<double>(quotient), 7) + suffix;
}

void TextUI::OnCreate() {
  if (!text) text = GetComponent<Engine::TextLabel>();
}

void TextUI::ShowText(int value) {
  if (text) text->text = IntForm(value);
}

void TextUI::ShowText(float value) {
  if (text) text->text = RealForm(value);
}

}  // namespace Script
