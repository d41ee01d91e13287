// GameSettings: what the player sets for the game as a whole (music and effects volume with
// mute, the speed of the game, the language, the size of the texts, reduced motion, whether the
// opening clip plays), kept in the save store under keys of their own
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
  static constexpr const char* TextSizeKey = "Settings.TextSize";
  static constexpr const char* ReducedMotionKey = "Settings.ReducedMotion";
  static constexpr const char* SkipOpeningKey = "Settings.SkipOpening";
  // Not chosen by the player: set once the opening clip has played, after which skipping it is
  // what an unset SkipOpening means.
  static constexpr const char* OpeningSeenKey = "Settings.OpeningSeen";

  static constexpr int MaxVolume = 100;  // percent
  static constexpr int VolumeStep = 10;  // one press of - or +
  static constexpr int MaxSpeed = 3;     // 1x, 2x or 3x
  // The sizes of the texts to choose from, in percent of the size they are made at.
  static constexpr int TextSizes[] = {100, 125, 150};

  // Volumes in percent, 0 to 100 (100 when never set); a muted volume keeps its level.
  static int GetMusicVolume();
  static void SetMusicVolume(int percent);
  static bool GetMusicMuted();
  static void SetMusicMuted(bool muted);
  static int GetEffectsVolume();
  static void SetEffectsVolume(int percent);
  static bool GetEffectsMuted();
  static void SetEffectsMuted(bool muted);
  // 1 to 3: how many times as fast as recorded the game's time runs.
  static int GetSpeed();
  static void SetSpeed(int speed);
  static Language GetLanguage();
  static void SetLanguage(Language language);
  // 100, 125 or 150: how large the texts are drawn (a text grows only as far as its box holds it).
  static int GetTextSize();
  static void SetTextSize(int percent);
  // No shaking, no bursts, floating numbers that stay where they appear.
  static bool GetReducedMotion();
  static void SetReducedMotion(bool reduced);
  // Whether the start leaves the opening clip out: as set, or once it has played, yes.
  static bool GetSkipOpening();
  static void SetSkipOpening(bool skip);
  static bool GetOpeningSeen();
  static void SetOpeningSeen();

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
