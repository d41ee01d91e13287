// SettingsUI: the settings panel of the select screen and of the fight. Music and effects volume
// in steps of 10 with a mute each, the game's speed (1x, 2x or 3x), the language (Chinese or
// English), the text size (100, 125 or 150 %), reduced motion, skipping the opening clip, full
// screen where the platform offers it (the browser), and the way out of the game through the quit
// question. Every change is stored at once (GameSettings) and takes effect at once.
#pragma once
#include <vector>

#include "Assets/Script/Settings/GameSettings.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script {
class OptionsUIMgr;
namespace Guide {
class FightGuide;
}
}  // namespace Script

namespace Script::Settings {

class QuitQuestion;

class SettingsUI : public Engine::Component {
 public:
  // Set in the scene.
  Engine::Ref<Engine::SceneObject> panel;
  Engine::Ref<Engine::TextLabel> musicVolumeText;
  Engine::Ref<Engine::TextLabel> effectsVolumeText;
  Engine::Ref<Engine::TextLabel> musicMuteText;             // the caption of the music's mute button
  Engine::Ref<Engine::TextLabel> effectsMuteText;           // the caption of the effects' mute button
  std::vector<Engine::Ref<Engine::Image>> speedButtons;     // 1x, 2x, 3x
  std::vector<Engine::Ref<Engine::Image>> languageButtons;  // 中文, English
  std::vector<Engine::Ref<Engine::Image>> textSizeButtons;  // 100%, 125%, 150%
  Engine::Ref<Engine::TextLabel> reducedMotionText;         // the caption of its switch: on or off
  Engine::Ref<Engine::TextLabel> skipOpeningText;
  Engine::Ref<Engine::TextLabel> landingMarksText;
  Engine::Ref<QuitQuestion> quitQuestion;
  // The fight's: its first-fight guide, shown again from here, and the panel the settings were
  // opened from. The guide's button is offered while the fight is on (not over a defeat).
  Engine::Ref<Guide::FightGuide> guide;
  Engine::Ref<OptionsUIMgr> options;
  Engine::Ref<Engine::SceneObject> guideButton;
  // Shown only where the game can switch full screen; its caption says what a tap does.
  Engine::Ref<Engine::SceneObject> fullScreenButton;
  Engine::Ref<Engine::TextLabel> fullScreenText;

  static constexpr const char* MuteText = "静音";
  static constexpr const char* MutedText = "已静音";
  static constexpr const char* OnText = "开";
  static constexpr const char* OffText = "关";
  static constexpr const char* FullScreenText = "全屏";
  static constexpr const char* LeaveFullScreenText = "退出全屏";

  void Open();
  void Close();
  bool IsOpen() const;

  // steps: how many steps of GameSettings::VolumeStep up (negative: down).
  void ChangeMusicVolume(int steps);
  void ToggleMusicMuted();
  void ChangeEffectsVolume(int steps);
  void ToggleEffectsMuted();
  void ChooseSpeed(int speed);
  void ChooseLanguage(Language language);
  void ChooseTextSize(int percent);
  void ToggleReducedMotion();
  void ToggleSkipOpening();
  void ToggleLandingMarks();
  void AskQuit();
  void ToggleFullScreen();
  // Closes the settings (and the panel they were opened from) and opens the guide at its start.
  void ShowGuide();

  // Shows the stored settings.
  void Refresh();

  void OnCreate() override;
  // The browser leaves full screen by its own means too (a back gesture): the caption follows.
  void OnUpdate(float deltaTime) override;
  // The caption follows the window's full screen.
  bool AtRest() const override { return true; }
};

}  // namespace Script::Settings
