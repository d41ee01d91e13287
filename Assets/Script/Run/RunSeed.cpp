/*
 * Converts seeds to text and back, and derives the seeds for drawn, resumed and daily runs. Text
 * and Parse use the same digit table at five bits a character, so parsing a seed's text gives the
 * seed back.
 */
#include "Assets/Script/Run/RunSeed.h"

#include "Engine/Random.h"

namespace Script::Run {

namespace {

constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr size_t kShortest = 8;
constexpr size_t kLongest = 13;  // 65 bits: the first of 13 holds only 4 (0 to F)

int DigitOf(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') return 0;
  if (c == 'I' || c == 'L') return 1;
  // Stops at 32, before the array's closing null, so a null character is not taken for a digit.
  for (int i = 0; i < 32; ++i)
    if (kDigits[i] == c) return i;
  return -1;
}

uint64_t Mix(uint64_t x) { return Engine::SplitMix64(x); }

}  // namespace

std::string RunSeed::Text() const {
  std::string out;
  // Takes the lowest five bits first and inserts in front: 33 gives "11", then padded to
  // "00000011".
  for (uint64_t v = value; v != 0; v >>= 5) out.insert(out.begin(), kDigits[v & 31]);
  while (out.size() < kShortest) out.insert(out.begin(), '0');
  return out;
}

std::optional<RunSeed> RunSeed::Parse(std::string_view text, std::string& error) {
  std::string digits;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
    if (DigitOf(c) < 0) {
      const bool printable = c > ' ' && c < 127;
      error = printable ? std::string("\"") + c + "\" is not a letter of a seed"
                        : std::string("the seed holds a character that is not a letter of a seed");
      return std::nullopt;
    }
    digits += c;
  }
  if (digits.empty()) {
    error = "the seed is empty";
    return std::nullopt;
  }
  // Leading zeros do not count towards the length limit. The last digit always stays, so a text of
  // zeros gives seed 0.
  size_t first = 0;
  while (first + 1 < digits.size() && DigitOf(digits[first]) == 0) ++first;
  const std::string_view significant = std::string_view(digits).substr(first);
  if (significant.size() > kLongest || (significant.size() == kLongest && DigitOf(significant[0]) > 15)) {
    error = "the seed is too long (at most " + std::to_string(kLongest) + " letters)";
    return std::nullopt;
  }
  uint64_t value = 0;
  for (char c : significant) value = (value << 5) | static_cast<uint64_t>(DigitOf(c));
  error.clear();
  return RunSeed{value};
}

RunSeed DrawnSeed(Engine::Random& dice) { return RunSeed{dice.Next64() >> 24}; }

// Puts level + 1 in the top byte, which a 40-bit seed leaves empty; the + 1 makes level 0 change
// the input too.
uint64_t LevelSeed(RunSeed run, int level) { return Mix(run.value ^ (static_cast<uint64_t>(level + 1) << 56)); }

RunSeed DailySeed(int64_t daysSinceEpoch) {
  // 40 bits, like a drawn seed: eight letters.
  return RunSeed{Mix(0xDA11'5EEDull ^ static_cast<uint64_t>(daysSinceEpoch)) >> 24};
}

}  // namespace Script::Run
