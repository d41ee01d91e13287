// GameSettings: what the player sets for the game as a whole (music and effects volume with
// mute, the speed of the game, the language), kept in the save store under keys of their own
// beside the progress keys, and applied to the running game. Class-wide only, like the save keys:
// a setting never written reads as its default, and nothing is written until the player changes
// something.
#pragma once
#include <memory>

namespace Engine {
class Game;
}

namespace Script::Settings {

class TextTable;

enum class Language { Chinese = 0, English = 1 };

class GameSettings {
 public:
  GameSettings() = delete;

  // The "Settings." prefix keeps them apart from every progress key.
  static constexpr const char* MusicVolumeKey = "Settings.MusicVolume";
  static constexpr const char* MusicMutedKey = "Settings.MusicMuted";
  static constexpr const char* EffectsVolumeKey = "Settings.EffectsVolume";
  static constexpr const char* EffectsMutedKey = "Settings.EffectsMuted";
  static constexpr const char* SpeedKey = "Settings.Speed";
  static constexpr const char* LanguageKey = "Settings.Language";

  static constexpr int MaxVolume = 100;  // percent
  static constexpr int VolumeStep = 10;  // one press of - or +
  static constexpr int MaxSpeed = 2;     // 1x or 2x

  // Volumes in percent, 0 to 100 (100 when never set); a muted volume keeps its level.
  static int GetMusicVolume();
  static void SetMusicVolume(int percent);
  static bool GetMusicMuted();
  static void SetMusicMuted(bool muted);
  static int GetEffectsVolume();
  static void SetEffectsVolume(int percent);
  static bool GetEffectsMuted();
  static void SetEffectsMuted(bool muted);
  // 1 or 2: how many times as fast as recorded the game's time runs.
  static int GetSpeed();
  static void SetSpeed(int speed);
  static Language GetLanguage();
  static void SetLanguage(Language language);

  // Puts the stored settings to work in the game: the media's volumes, the game's speed, the
  // labels' language. The setters apply what they change to the current game themselves.
  static void Apply(Engine::Game& game);
  // The English texts, read once from the game's assets (empty when the file cannot be read).
  static std::shared_ptr<const TextTable> EnglishTexts(Engine::Game& game);
  // Where the English texts live, under the assets root.
  static constexpr const char* EnglishTextsPath = "Text/en.txt";

 private:
  static void ApplyVolumes(Engine::Game& game);
  static void ApplyLanguage(Engine::Game& game);
};

}  // namespace Script::Settings
