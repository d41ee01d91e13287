// NumberFormat: the few ways the game turns numbers into label text and back, in one
// place so every label writes and reads numbers the same way.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::NumberFormat {

// Plain decimal: leading minus, no grouping.
std::string FormatInt(int64_t value);

// General format: rounded to significantDigits (1 to 17) significant digits, trailing
// zeros and a trailing decimal separator dropped, the C locale's decimal separator; very
// large or small values take exponent form ("1E+07"), as printf's %G does.
std::string FormatGeneral(double value, int significantDigits);

// Replaces "{0}", "{1}", ... with the arguments; "{{" and "}}" write single braces. Any
// other brace is copied as it stands. An index with no argument throws std::out_of_range.
std::string FormatComposite(std::string_view format, std::initializer_list<std::string> args);

// Every maximal run of ASCII decimal digits, in order ("12.5" has two runs, "12" and "5"); the
// views point into text.
std::vector<std::string_view> DigitRuns(std::string_view text);

// Every digit run (as DigitRuns finds them) becomes the replacement.
std::string ReplaceDigitRuns(std::string_view text, std::string_view replacement);

// Decimal 32-bit integer with an optional sign and surrounding spaces; anything else, or a
// value out of range, answers false and sets out to 0.
bool TryParseInt(std::string_view text, int32_t& out);

}  // namespace Engine::NumberFormat
