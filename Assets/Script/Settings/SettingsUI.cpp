/*
 * Turns presses on the settings panel into changed settings and paints the stored values back onto
 * its labels and buttons. A change reads the current value where the new one depends on it, hands
 * the result to GameSettings (full screen goes to the game itself), then calls Refresh, which
 * reads everything again, so no copy of a setting is kept here. Each Ref is checked before use, so
 * a scene can leave out the parts it has no use for.
 */
#include "Assets/Script/Settings/SettingsUI.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Assets/Script/Fight/Guide/FightGuide.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Settings/QuitQuestion.h"
#include "Engine/Game.h"
#include "Engine/SceneObject.h"

namespace Script::Settings {

namespace {

// The chosen one of a row of choices stands out; the others are dimmed.
const Engine::Color kChosen{1, 1, 1, 1};
const Engine::Color kNotChosen{0.45f, 0.5f, 0.6f, 1};

// Lights the button at index `chosen` and dims the rest. An unset Ref is skipped but still takes
// up its index, and an index past the end dims the whole row.
void Mark(const std::vector<Engine::Ref<Engine::Image>>& buttons, size_t chosen) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->color = i == chosen ? kChosen : kNotChosen;
}

std::string Percent(int volume) { return std::to_string(volume) + "%"; }

}  // namespace

void SettingsUI::OnCreate() {
  if (panel) panel->SetActive(false);
  Refresh();
}

bool SettingsUI::IsOpen() const { return panel && panel->ActiveSelf(); }

// Refreshes before showing, since what the panel depends on, such as a defeat or full screen, can
// change while it is closed.
void SettingsUI::Open() {
  Refresh();
  if (panel) panel->SetActive(true);
}

void SettingsUI::Close() {
  if (panel) panel->SetActive(false);
}

// A level of 70 with steps -2 asks for 50. The sum is not bounded here: one step up from 100
// passes on 110, and the label then shows whatever GetMusicVolume reads back.
void SettingsUI::ChangeMusicVolume(int steps) {
  GameSettings::Of(GetGame()).SetMusicVolume(GameSettings::Of(GetGame()).GetMusicVolume() +
                                             steps * GameSettings::VolumeStep);
  Refresh();
}

void SettingsUI::ToggleMusicMuted() {
  GameSettings::Of(GetGame()).SetMusicMuted(!GameSettings::Of(GetGame()).GetMusicMuted());
  Refresh();
}

void SettingsUI::ChangeEffectsVolume(int steps) {
  GameSettings::Of(GetGame()).SetEffectsVolume(GameSettings::Of(GetGame()).GetEffectsVolume() +
                                               steps * GameSettings::VolumeStep);
  Refresh();
}

void SettingsUI::ToggleEffectsMuted() {
  GameSettings::Of(GetGame()).SetEffectsMuted(!GameSettings::Of(GetGame()).GetEffectsMuted());
  Refresh();
}

void SettingsUI::ChooseSpeed(int speed) {
  GameSettings::Of(GetGame()).SetSpeed(speed);
  Refresh();
}

void SettingsUI::ChooseLanguage(Language language) {
  GameSettings::Of(GetGame()).SetLanguage(language);
  Refresh();
}

void SettingsUI::ChooseTextSize(int percent) {
  GameSettings::Of(GetGame()).SetTextSize(percent);
  Refresh();
}

void SettingsUI::ToggleReducedMotion() {
  GameSettings::Of(GetGame()).SetReducedMotion(!GameSettings::Of(GetGame()).GetReducedMotion());
  Refresh();
}

void SettingsUI::ToggleLandingMarks() {
  GameSettings::Of(GetGame()).SetLandingMarks(!GameSettings::Of(GetGame()).GetLandingMarks());
  Refresh();
}

// Flips what GetSkipOpening answers, which is yes for an unset choice once the clip has played;
// the first press then stores no.
void SettingsUI::ToggleSkipOpening() {
  GameSettings::Of(GetGame()).SetSkipOpening(!GameSettings::Of(GetGame()).GetSkipOpening());
  Refresh();
}

void SettingsUI::AskQuit() {
  if (quitQuestion) quitQuestion->Open();
}

void SettingsUI::ShowGuide() {
  // The same condition decides in Refresh whether the button shows, but that is only as recent as
  // the last Refresh, so it is tested again at the press.
  if (!guide || (options && options->LoseOpen())) return;
  Close();
  // The guide lies under the fight's panels: they go first, as their close button would.
  if (options) options->HideUI();
  guide->Show();
}

void SettingsUI::Refresh() {
  if (musicVolumeText) musicVolumeText->text = Percent(GameSettings::Of(GetGame()).GetMusicVolume());
  if (effectsVolumeText) effectsVolumeText->text = Percent(GameSettings::Of(GetGame()).GetEffectsVolume());
  if (musicMuteText) musicMuteText->text = GameSettings::Of(GetGame()).GetMusicMuted() ? MutedText : MuteText;
  if (effectsMuteText) effectsMuteText->text = GameSettings::Of(GetGame()).GetEffectsMuted() ? MutedText : MuteText;
  // Speeds count from 1 and buttons from 0: 2x lights index 1.
  Mark(speedButtons, static_cast<size_t>(GameSettings::Of(GetGame()).GetSpeed() - 1));
  Mark(languageButtons, GameSettings::Of(GetGame()).GetLanguage() == Language::English ? 1 : 0);
  // The size's place in TextSizes is its button's index: 125 gives 1. A size not in the table
  // gives 3, which lights none of three buttons.
  const int* size = std::find(std::begin(GameSettings::TextSizes), std::end(GameSettings::TextSizes),
                              GameSettings::Of(GetGame()).GetTextSize());
  Mark(textSizeButtons, static_cast<size_t>(size - std::begin(GameSettings::TextSizes)));
  if (reducedMotionText) reducedMotionText->text = GameSettings::Of(GetGame()).GetReducedMotion() ? OnText : OffText;
  if (skipOpeningText) skipOpeningText->text = GameSettings::Of(GetGame()).GetSkipOpening() ? OnText : OffText;
  if (landingMarksText) landingMarksText->text = GameSettings::Of(GetGame()).GetLandingMarks() ? OnText : OffText;
  if (guideButton) guideButton->SetActive(guide && !(options && options->LoseOpen()));
  if (fullScreenButton) fullScreenButton->SetActive(GetGame().CanSwitchFullScreen());
  if (fullScreenText) fullScreenText->text = GetGame().FullScreen() ? LeaveFullScreenText : FullScreenText;
}

void SettingsUI::ToggleFullScreen() {
  GetGame().SetFullScreen(!GetGame().FullScreen());
  Refresh();
}

void SettingsUI::OnUpdate(float) {
  // Nothing is polled while the panel is closed; Open's Refresh catches up.
  if (!fullScreenText || !IsOpen()) return;
  const char* caption = GetGame().FullScreen() ? LeaveFullScreenText : FullScreenText;
  if (fullScreenText->text != caption) fullScreenText->text = caption;
}

}  // namespace Script::Settings
