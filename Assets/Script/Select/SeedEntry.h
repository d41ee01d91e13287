// SeedEntry: the world select's two ways into a run of a known seed. "玩种子" opens a keypad of the
// seed's letters (the keyboard's letters type too): the seed typed, read back when the player
// starts it, plays the world on display from that seed, so a run a player tells of can be played
// again. "每日挑战" plays the daily run: the day's seed (UTC), world and equipment levels; the
// first daily run begun on a day is its one scored attempt, and afterwards the button tells that
// day's best.
#pragma once
#include <string>

#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script::Select {

class Init;

class SeedEntry : public Engine::Component {
 public:
  static constexpr const char* InvalidText = "种子无效";
  static constexpr const char* DailyText = "每日挑战";
  static constexpr const char* DailyDoneForm = "今日最佳：{0} 关";
  static constexpr const char* DailyBegunText = "今日已挑战";
  static constexpr size_t MaxLetters = 13;

  Engine::Ref<Init> init;
  Engine::Ref<Engine::SceneObject> panel;  // the keypad, over the selection
  Engine::Ref<Engine::TextLabel> typedText;
  Engine::Ref<Engine::TextLabel> errorText;
  Engine::Ref<Engine::TextLabel> dailyText;  // the daily button's caption

  void Open();
  void Close();
  void Type(char letter);
  void Erase();
  // Takes the seed on the clipboard in place of the text typed (blanks round it are dropped); text
  // that is no seed is refused as typed text is.
  void Paste();
  // Reads the seed typed and enters the world on display with it; says so when it is no seed.
  void Play();
  // Enters the day's world for its daily run, once a day.
  void PlayDaily();
  const std::string& Typed() const { return _typed; }
  bool IsOpen() const;

  void OnCreate() override;

 private:
  void ShowTyped();
  void ShowDaily();
  std::string _typed;
};

}  // namespace Script::Select
