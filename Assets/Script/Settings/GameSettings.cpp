#include "Assets/Script/Settings/GameSettings.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "Assets/Script/Settings/TextTable.h"
#include "Engine/Game.h"

namespace Script::Settings {

namespace {

Engine::KeyValueStore& Store() { return Engine::Game::Current()->Store(); }

// A setting never written (or a value no setter writes, from a damaged save) reads as its default.
int Read(const char* key, int fallback, int low, int high) {
  if (!Store().HasKey(key)) return fallback;
  int v = Store().GetInt(key);
  return v < low || v > high ? fallback : v;
}

void Write(const char* key, int value) {
  if (Store().HasKey(key) && Store().GetInt(key) == value) return;
  Store().SetInt(key, value);
}

int ClampVolume(int percent) { return std::clamp(percent, 0, GameSettings::MaxVolume); }

}  // namespace

int GameSettings::GetMusicVolume() { return Read(MusicVolumeKey, MaxVolume, 0, MaxVolume); }
bool GameSettings::GetMusicMuted() { return Read(MusicMutedKey, 0, 0, 1) != 0; }
int GameSettings::GetEffectsVolume() { return Read(EffectsVolumeKey, MaxVolume, 0, MaxVolume); }
bool GameSettings::GetEffectsMuted() { return Read(EffectsMutedKey, 0, 0, 1) != 0; }
int GameSettings::GetSpeed() { return Read(SpeedKey, 1, 1, MaxSpeed); }
int GameSettings::GetTextSize() {
  int v = Read(TextSizeKey, TextSizes[0], TextSizes[0], TextSizes[std::size(TextSizes) - 1]);
  // Only the sizes offered (a damaged save may hold any number between them).
  return std::find(std::begin(TextSizes), std::end(TextSizes), v) != std::end(TextSizes) ? v : TextSizes[0];
}
bool GameSettings::GetReducedMotion() { return Read(ReducedMotionKey, 0, 0, 1) != 0; }
bool GameSettings::GetOpeningSeen() { return Read(OpeningSeenKey, 0, 0, 1) != 0; }
bool GameSettings::GetSkipOpening() { return Read(SkipOpeningKey, GetOpeningSeen() ? 1 : 0, 0, 1) != 0; }
Language GameSettings::GetLanguage() { return Read(LanguageKey, 0, 0, 1) == 1 ? Language::English : Language::Chinese; }

void GameSettings::SetMusicVolume(int percent) {
  Write(MusicVolumeKey, ClampVolume(percent));
  ApplyVolumes(*Engine::Game::Current());
}
void GameSettings::SetMusicMuted(bool muted) {
  Write(MusicMutedKey, muted ? 1 : 0);
  ApplyVolumes(*Engine::Game::Current());
}
void GameSettings::SetEffectsVolume(int percent) {
  Write(EffectsVolumeKey, ClampVolume(percent));
  ApplyVolumes(*Engine::Game::Current());
}
void GameSettings::SetEffectsMuted(bool muted) {
  Write(EffectsMutedKey, muted ? 1 : 0);
  ApplyVolumes(*Engine::Game::Current());
}
void GameSettings::SetSpeed(int speed) {
  Write(SpeedKey, std::clamp(speed, 1, MaxSpeed));
  Engine::Game::Current()->SetTimeScale(static_cast<float>(GetSpeed()));
}
void GameSettings::SetLanguage(Language language) {
  Write(LanguageKey, language == Language::English ? 1 : 0);
  ApplyLanguage(*Engine::Game::Current());
}

void GameSettings::SetTextSize(int percent) {
  if (std::find(std::begin(TextSizes), std::end(TextSizes), percent) == std::end(TextSizes)) return;
  Write(TextSizeKey, percent);
  Engine::Game::Current()->SetTextScale(static_cast<float>(GetTextSize()) / 100.0f);
}
void GameSettings::SetReducedMotion(bool reduced) { Write(ReducedMotionKey, reduced ? 1 : 0); }
void GameSettings::SetSkipOpening(bool skip) { Write(SkipOpeningKey, skip ? 1 : 0); }
void GameSettings::SetOpeningSeen() { Write(OpeningSeenKey, 1); }

void GameSettings::Apply(Engine::Game& game) {
  ApplyVolumes(game);
  game.SetTimeScale(static_cast<float>(GetSpeed()));
  game.SetTextScale(static_cast<float>(GetTextSize()) / 100.0f);
  ApplyLanguage(game);
}

void GameSettings::ApplyVolumes(Engine::Game& game) {
  auto level = [](int percent, bool muted) { return muted ? 0.0f : static_cast<float>(percent) / MaxVolume; };
  game.SetVolumes(level(GetEffectsVolume(), GetEffectsMuted()), level(GetMusicVolume(), GetMusicMuted()));
}

std::shared_ptr<const TextTable> GameSettings::EnglishTexts(Engine::Game& game) {
  // One read a run for each assets folder (tests run games on more than one).
  static std::map<std::string, std::shared_ptr<const TextTable>> loaded;
  const std::string& root = game.Assets().Root();
  auto& table = loaded[root];
  if (!table) table = TextTable::Load(root + "/" + EnglishTextsPath);
  return table;
}

void GameSettings::ApplyLanguage(Engine::Game& game) {
  if (GetLanguage() == Language::Chinese) {
    game.SetTextTranslator(nullptr);
    return;
  }
  std::shared_ptr<const TextTable> table = EnglishTexts(game);
  game.SetTextTranslator([table](const std::string& text) -> const std::string& { return table->Show(text); });
}

}  // namespace Script::Settings
