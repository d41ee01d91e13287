// GameSettings: what the player sets for the game as a whole (music and effects volume with
// mute, the speed of the game, the language, the size of the texts, reduced motion, whether the
// opening clip plays), kept in the save store under keys of their own
// beside the progress keys, and applied to the game. Each game has one (GameSettings::Of), over
// that game's store: a setting never written reads as its default, and nothing is written until
// the player changes something.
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
  explicit GameSettings(Engine::Game& game) : _game(game) {}
  GameSettings(const GameSettings&) = delete;
  GameSettings& operator=(const GameSettings&) = delete;
  // The settings of that game.
  static GameSettings& Of(Engine::Game& game);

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
  static constexpr const char* LandingMarksKey = "Settings.LandingMarks";  // 1 to 5 steps ahead, on by default
  // Not chosen by the player: set once the opening clip has played, after which skipping it is
  // what an unset SkipOpening means.
  static constexpr const char* OpeningSeenKey = "Settings.OpeningSeen";

  static constexpr int MaxVolume = 100;  // percent
  static constexpr int VolumeStep = 10;  // one press of - or +
  static constexpr int MaxSpeed = 3;     // 1x, 2x or 3x
  // The sizes of the texts to choose from, in percent of the size they are made at.
  static constexpr int TextSizes[] = {100, 125, 150};

  // Volumes in percent, 0 to 100 (100 when never set); a muted volume keeps its level.
  int GetMusicVolume();
  void SetMusicVolume(int percent);
  bool GetMusicMuted();
  void SetMusicMuted(bool muted);
  int GetEffectsVolume();
  void SetEffectsVolume(int percent);
  bool GetEffectsMuted();
  void SetEffectsMuted(bool muted);
  // 1 to 3: how many times as fast as recorded the game's time runs.
  int GetSpeed();
  void SetSpeed(int speed);
  Language GetLanguage();
  void SetLanguage(Language language);
  // 100, 125 or 150: how large the texts are drawn (a text grows only as far as its box holds it).
  int GetTextSize();
  void SetTextSize(int percent);
  // No shaking, no bursts, floating numbers that stay where they appear.
  bool GetReducedMotion();
  void SetReducedMotion(bool reduced);
  // While the player's turn waits the board marks the slots 1 to 5 steps ahead.
  bool GetLandingMarks();
  void SetLandingMarks(bool shown);
  // Whether the start leaves the opening clip out: as set, or once it has played, yes.
  bool GetSkipOpening();
  void SetSkipOpening(bool skip);
  bool GetOpeningSeen();
  void SetOpeningSeen();

  // Puts the stored settings to work in the game: the media's volumes, the game's speed, the
  // labels' language. The setters apply what they change themselves.
  void Apply();
  // The English texts, read once from the game's assets (empty when the file cannot be read).
  std::shared_ptr<const TextTable> EnglishTexts();
  // Where the English texts live, under the assets root.
  static constexpr const char* EnglishTextsPath = "Text/en.txt";

 private:
  int Read(const char* key, int fallback, int low, int high) const;
  void Write(const char* key, int value);
  void ApplyVolumes();
  void ApplyLanguage();

  Engine::Game& _game;
  std::shared_ptr<const TextTable> _englishTexts;
};

}  // namespace Script::Settings
