/*
 * Keeps the player's settings in the game's key-value store and passes on those the engine acts
 * on. Getters go through Read, which replaces missing or out-of-range values by defaults. Setters
 * store through Write, and those for volume, muting, speed, text size and language also take
 * effect at once. Apply passes all of these to the engine together from what is stored. The other
 * settings are just stored, for callers to ask about.
 */
#include "Assets/Script/Settings/GameSettings.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Assets/Script/Settings/TextTable.h"
#include "Engine/Game.h"

namespace Script::Settings {

namespace {

int ClampVolume(int percent) { return std::clamp(percent, 0, GameSettings::MaxVolume); }

}  // namespace

GameSettings& GameSettings::Of(Engine::Game& game) { return game.State<GameSettings>(); }

// A setting never written (or a value no setter writes, from a damaged save) reads as its default.
int GameSettings::Read(const char* key, int fallback, int low, int high) const {
  Engine::KeyValueStore& store = _game.Store();
  if (!store.HasKey(key)) return fallback;
  int v = store.GetInt(key);
  // An out-of-range value gives the default, not the nearest bound: a stored mute of 7 reads as 0,
  // not 1.
  return v < low || v > high ? fallback : v;
}

void GameSettings::Write(const char* key, int value) {
  Engine::KeyValueStore& store = _game.Store();
  // An unchanged value is not written again. The HasKey test lets a first write through whatever
  // GetInt gives for an absent key; SetSkipOpening(false) needs this, because a stored 0 differs
  // from no entry there.
  if (store.HasKey(key) && store.GetInt(key) == value) return;
  store.SetInt(key, value);
}

int GameSettings::GetMusicVolume() { return Read(MusicVolumeKey, MaxVolume, 0, MaxVolume); }
bool GameSettings::GetMusicMuted() { return Read(MusicMutedKey, 0, 0, 1) != 0; }
int GameSettings::GetEffectsVolume() { return Read(EffectsVolumeKey, MaxVolume, 0, MaxVolume); }
bool GameSettings::GetEffectsMuted() { return Read(EffectsMutedKey, 0, 0, 1) != 0; }
int GameSettings::GetSpeed() { return Read(SpeedKey, 1, 1, MaxSpeed); }
int GameSettings::GetTextSize() {
  // Using the first and last entries as bounds needs TextSizes to be in ascending order.
  int v = Read(TextSizeKey, TextSizes[0], TextSizes[0], TextSizes[std::size(TextSizes) - 1]);
  // Only the sizes offered (a damaged save may hold any number between them).
  return std::find(std::begin(TextSizes), std::end(TextSizes), v) != std::end(TextSizes) ? v : TextSizes[0];
}
bool GameSettings::GetReducedMotion() { return Read(ReducedMotionKey, 0, 0, 1) != 0; }
bool GameSettings::GetLandingMarks() { return Read(LandingMarksKey, 1, 0, 1) != 0; }
bool GameSettings::GetOpeningSeen() { return Read(OpeningSeenKey, 0, 0, 1) != 0; }
// Until the player chooses, the default follows whether the opening was seen; a stored choice then
// wins, even a 0.
bool GameSettings::GetSkipOpening() { return Read(SkipOpeningKey, GetOpeningSeen() ? 1 : 0, 0, 1) != 0; }
Language GameSettings::GetLanguage() { return Read(LanguageKey, 0, 0, 1) == 1 ? Language::English : Language::Chinese; }

void GameSettings::SetMusicVolume(int percent) {
  Write(MusicVolumeKey, ClampVolume(percent));
  ApplyVolumes();
}
void GameSettings::SetMusicMuted(bool muted) {
  Write(MusicMutedKey, muted ? 1 : 0);
  ApplyVolumes();
}
void GameSettings::SetEffectsVolume(int percent) {
  Write(EffectsVolumeKey, ClampVolume(percent));
  ApplyVolumes();
}
void GameSettings::SetEffectsMuted(bool muted) {
  Write(EffectsMutedKey, muted ? 1 : 0);
  ApplyVolumes();
}
void GameSettings::SetSpeed(int speed) {
  Write(SpeedKey, std::clamp(speed, 1, MaxSpeed));
  // Reads the speed back through GetSpeed, so the engine gets the bounded value, not the raw
  // argument.
  _game.SetTimeScale(static_cast<float>(GetSpeed()));
}
void GameSettings::SetLanguage(Language language) {
  Write(LanguageKey, language == Language::English ? 1 : 0);
  ApplyLanguage();
}

void GameSettings::SetTextSize(int percent) {
  // A size not on offer is ignored, where volume and speed are clamped instead.
  if (std::find(std::begin(TextSizes), std::end(TextSizes), percent) == std::end(TextSizes)) return;
  Write(TextSizeKey, percent);
  _game.SetTextScale(static_cast<float>(GetTextSize()) / 100.0f);
}
void GameSettings::SetReducedMotion(bool reduced) { Write(ReducedMotionKey, reduced ? 1 : 0); }
void GameSettings::SetLandingMarks(bool shown) { Write(LandingMarksKey, shown ? 1 : 0); }
void GameSettings::SetSkipOpening(bool skip) { Write(SkipOpeningKey, skip ? 1 : 0); }
void GameSettings::SetOpeningSeen() { Write(OpeningSeenKey, 1); }

void GameSettings::Apply() {
  ApplyVolumes();
  _game.SetTimeScale(static_cast<float>(GetSpeed()));
  _game.SetTextScale(static_cast<float>(GetTextSize()) / 100.0f);
  ApplyLanguage();
}

void GameSettings::ApplyVolumes() {
  // Muting sends 0 but leaves the stored percentage alone, so unmuting brings the former level
  // back. The cast comes before the division, since whole-number division would turn each level
  // below MaxVolume into 0.
  auto level = [](int percent, bool muted) { return muted ? 0.0f : static_cast<float>(percent) / MaxVolume; };
  _game.SetVolumes(level(GetEffectsVolume(), GetEffectsMuted()), level(GetMusicVolume(), GetMusicMuted()));
}

std::shared_ptr<const TextTable> GameSettings::EnglishTexts() {
  // Loaded when English is first applied, then kept for later switches.
  if (!_englishTexts) _englishTexts = TextTable::Load(_game.Assets().Root() + "/" + EnglishTextsPath);
  return _englishTexts;
}

void GameSettings::ApplyLanguage() {
  if (GetLanguage() == Language::Chinese) {
    // The texts are written in Chinese, so that language needs no translator.
    _game.SetTextTranslator(nullptr);
    return;
  }
  std::shared_ptr<const TextTable> table = EnglishTexts();
  // The captured shared pointer keeps the table alive as long as the translator. Without the
  // written return type the lambda would return a copy of the string, not a reference.
  _game.SetTextTranslator([table](const std::string& text) -> const std::string& { return table->Show(text); });
}

}  // namespace Script::Settings
