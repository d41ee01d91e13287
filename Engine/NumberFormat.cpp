/*
 * Turns numbers into text and back, and fills or rewrites text around digits, without keeping any
 * state between calls. FormatComposite scans its format once from left to right, and
 * ReplaceDigitRuns builds on the views that DigitRuns returns.
 */
#include "Engine/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace Engine::NumberFormat {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string FormatInt(int64_t value) { return std::to_string(value); }

std::string FormatGeneral(double value, int significantDigits) {
  // 17 digits already tell every double apart.
  const int digits = std::clamp(significantDigits, 1, 17);
  // Ample for the longest result: 17 digits with sign, point and exponent. As examples, 1234.5678
  // gives "1234.57" at 6 digits and "1.23E+03" at 3.
  char text[64];
  // %G rounds to the digits, drops trailing zeros and uses the locale's decimal point.
  const int length = std::snprintf(text, sizeof text, "%.*G", digits, value);
  return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

std::string FormatComposite(std::string_view format, std::initializer_list<std::string> args) {
  std::string result;
  result.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before items, so "{{{0}}}" with the argument "7" gives "{7}": a
    // brace, the item, a brace.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      result += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t end = i + 1;
      while (end < format.size() && IsDigit(format[end])) {
        ++end;
      }
      if (end > i + 1 && end < format.size() && format[end] == '}') {
        std::size_t index = 0;
        const auto [ptr, error] = std::from_chars(format.data() + i + 1, format.data() + end, index);
        (void)ptr;
        // An index too large for size_t sets error and is refused like one past the last argument.
        if (error != std::errc{} || index >= args.size()) {
          throw std::out_of_range("format item " + std::string(format.substr(i, end - i + 1)) + " has no argument (" +
                                  std::to_string(args.size()) + " given) in \"" + std::string(format) + "\"");
        }
        // The argument goes straight to the result and is not scanned, so braces inside it stay as
        // they are.
        result += *(args.begin() + index);
        i = end;
        continue;
      }
    }
    result += c;
  }
  return result;
}

std::vector<std::string_view> DigitRuns(std::string_view text) {
  std::vector<std::string_view> runs;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsDigit(text[end])) {
      ++end;
    }
    runs.push_back(text.substr(i, end - i));
    i = end;
  }
  return runs;
}

std::string ReplaceDigitRuns(std::string_view text, std::string_view replacement) {
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (std::string_view run : DigitRuns(text)) {
    // The run is a view into text, so the pointer difference is its offset. For "a12b5" and "#",
    // the runs start at 1 and 4, and the result is "a#b#".
    const auto start = static_cast<std::size_t>(run.data() - text.data());
    result.append(text.substr(copied, start - copied));
    result.append(replacement);
    copied = start + run.size();
  }
  result.append(text.substr(copied));
  return result;
}

bool TryParseInt(std::string_view text, int32_t& out) {
  out = 0;
  while (!text.empty() && IsSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsSpace(text.back())) {
    text.remove_suffix(1);
  }
  // from_chars takes a minus but not a plus.
  if (text.size() > 1 && text.front() == '+' && IsDigit(text[1])) {
    // The plus is dropped only before a digit, so "+-5" keeps it and fails below.
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return false;
  }
  int32_t value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" parses as 12 but stops at the "a". The separate value
  // keeps that 12 out of the caller's variable.
  if (error != std::errc{} || ptr != text.data() + text.size()) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace Engine::NumberFormat
