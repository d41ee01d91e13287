/*
 * Turns the ads settings record into an AdSettings, checking each field as it is read. Read takes
 * the fields one after another and the first failed check ends it, so a caller gets either a
 * complete set or a RecordError. The two Quiet helpers stand between Read and the record reader:
 * they replace the reader's own messages with fixed descriptions, which keeps the values out of
 * the error text.
 */
#include "Assets/Script/Ads/AdSettings.h"

#include <string_view>

namespace Script::Ads {

namespace {

// An empty text passes, since no character fails, so the callers check the length too: an empty
// mediaKey is refused for its size of 0, not here.
bool AllOf(std::string_view text, bool (*ok)(char)) {
  for (char c : text)
    if (!ok(c)) return false;
  return true;
}
bool LetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool LowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The reader's own messages quote what it found; these values must not be quoted anywhere.
std::string QuietText(const Engine::RecordReader& r, std::string_view field, std::string_view expected) {
  // Relies on Fail throwing, as no value is returned after it. This call stays outside the try, so
  // the catch cannot replace its message about the missing field.
  if (!r.Has(field)) r.Fail(field, std::string(expected) + ", but the field is missing");
  try {
    return r.Text(field);
  } catch (const Engine::RecordError&) {
    r.Fail(field, expected);
  }
}

int QuietSevenDigits(const Engine::RecordReader& r, std::string_view field) {
  constexpr std::string_view expected = "an integer of 7 digits";
  if (!r.Has(field)) r.Fail(field, std::string(expected) + ", but the field is missing");
  int value = 0;
  try {
    value = r.Int(field);
  } catch (const Engine::RecordError&) {
    r.Fail(field, expected);
  }
  // An integer of the wrong length gets the same message as a non-integer: 999999 is refused,
  // 1000000 and 9999999 pass.
  if (value < 1000000 || value > 9999999) r.Fail(field, expected);
  return value;
}

}  // namespace

AdSettings AdSettings::Read(const Engine::RecordReader& reader) {
  AdSettings s;
  s.media.mediaId = QuietSevenDigits(reader, "mediaId");
  s.media.mediaName = QuietText(reader, "mediaName", "the game's name");
  if (s.media.mediaName.empty()) reader.Fail("mediaName", "the game's name");
  s.media.mediaKey = QuietText(reader, "mediaKey", "a key of 64 letters and digits");
  if (s.media.mediaKey.size() != 64 || !AllOf(s.media.mediaKey, LetterOrDigit))
    reader.Fail("mediaKey", "a key of 64 letters and digits");
  s.media.mediaVersion = QuietText(reader, "mediaVersion", "a version text");
  if (s.media.mediaVersion.empty()) reader.Fail("mediaVersion", "a version text");
  s.media.channel = QuietText(reader, "channel", "a channel name");
  if (s.media.channel.empty()) reader.Fail("channel", "a channel name");
  s.media.clientId = QuietText(reader, "clientId", "18 lower-case letters and digits");
  if (s.media.clientId.size() != 18 || !AllOf(s.media.clientId, LowerOrDigit))
    reader.Fail("clientId", "18 lower-case letters and digits");
  s.portraitBannerId = QuietSevenDigits(reader, "PORTRAIT_BANNER_ID");
  s.landscapeBannerId = QuietSevenDigits(reader, "LANDSCAPE_BANNER_ID");
  s.portraitRewardId = QuietSevenDigits(reader, "PORTRAIT_REWARD_ID");
  s.landscapeRewardId = QuietSevenDigits(reader, "LANDSCAPE_REWARD_ID");
  s.portraitSplashId = QuietSevenDigits(reader, "PORTRAIT_SPLASH_ID");
  s.landscapeSplashId = QuietSevenDigits(reader, "LANDSCAPE_SPLASH_ID");
  s.portraitInterstitialId = QuietSevenDigits(reader, "PORTRAIT_INTERSTITIAL_ID");
  s.landscapeInterstitialId = QuietSevenDigits(reader, "LANDSCAPE_INTERSTITIAL_ID");
  s.rewardName = QuietText(reader, "rewardName", "the name of the reward");
  if (s.rewardName.empty()) reader.Fail("rewardName", "the name of the reward");
  return s;
}

}  // namespace Script::Ads
