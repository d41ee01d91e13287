/*
 * Starts runs from a seed that is typed, pasted or set by the day. Keyboard input ends in the same
 * Type, Play and Close as the public calls, and typed letters stay unchecked until Play parses
 * them. Play leaves the seed in the save and PlayDaily goes through Run::BeginDaily; both then
 * enter a world through Init, which changes the scene.
 */
#include "Assets/Script/Select/SeedEntry.h"

#include <optional>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Run/DailyRun.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Assets/Script/Select/Init.h"
#include "Engine/Game.h"
#include "Engine/Keys.h"
#include "Engine/Log.h"

namespace Script::Select {

void SeedEntry::OnCreate() {
  if (panel) panel->SetActive(false);
  ShowTyped();
  ShowDaily();
  // The keyboard's letters and digits type while the keypad is open; Enter starts, Escape closes.
  GetGame().AddKeyListener(this, [this](Engine::Key key) {
    if (!IsOpen()) return;
    if (key == Engine::Key::Enter) return Play();
    if (key == Engine::Key::Escape) return Close();
    if (int digit = Engine::DigitOf(key)) return Type(static_cast<char>('0' + digit));
    // Relies on the key codes of A to Z being consecutive: C lies 2 after A and types 'C'.
    const int letter = static_cast<int>(key) - static_cast<int>(Engine::Key::A);
    if (letter >= 0 && letter < 26) Type(static_cast<char>('A' + letter));
  });
}

bool SeedEntry::IsOpen() const { return panel && panel->ActiveSelf(); }

void SeedEntry::Open() {
  _typed.clear();
  if (errorText) errorText->text = "";
  ShowTyped();
  if (panel) panel->SetActive(true);
}

void SeedEntry::Close() {
  if (panel) panel->SetActive(false);
}

void SeedEntry::Type(char letter) {
  if (_typed.size() >= MaxLetters) return;
  _typed += letter;
  if (errorText) errorText->text = "";
  ShowTyped();
}

void SeedEntry::Erase() {
  if (!_typed.empty()) _typed.pop_back();
  ShowTyped();
}

void SeedEntry::Paste() {
  std::string text = GetGame().ClipboardText();
  const size_t first = text.find_first_not_of(" \t\r\n");
  // With " AB " first is 1 and the last non-blank is 2, so 2 characters are kept. Text of blanks
  // alone becomes empty, which avoids a substr from npos.
  text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::string why;
  std::optional<Run::RunSeed> seed = Run::RunSeed::Parse(text, why);
  if (!seed) {
    // The clipboard may hold anything: the log shows only its start.
    Engine::Log::Info("SeedEntry: the pasted \"" + text.substr(0, 40) + "\" is not a seed: " + why);
    // The letters typed before stay as they were when a paste is refused.
    if (errorText) errorText->text = InvalidText;
    return;
  }
  _typed = seed->Text();
  if (errorText) errorText->text = "";
  ShowTyped();
}

void SeedEntry::ShowTyped() {
  if (typedText) typedText->text = _typed.empty() ? "-" : _typed;
}

void SeedEntry::Play() {
  std::string why;
  std::optional<Run::RunSeed> seed = Run::RunSeed::Parse(_typed, why);
  if (!seed) {
    Engine::Log::Info("SeedEntry: \"" + _typed + "\" is not a seed: " + why);
    if (errorText) errorText->text = InvalidText;
    return;
  }
  // Checked before the save is touched, so no seed is left waiting there without a run.
  if (!init) return;
  KeepFile& save = KeepFileMgr::Of(GetGame());
  save.givenSeed = seed->value;
  // A day left from an earlier daily start must not go along with a typed seed.
  save.givenDailyDay.reset();
  Close();
  init->EnterWorld();
}

void SeedEntry::ShowDaily() {
  if (!dailyText) return;
  KeepFile& save = KeepFileMgr::Of(GetGame());
  const int64_t day = save.Today();
  if (!Run::DailyBegun(save, day)) {
    dailyText->text = DailyText;
    return;
  }
  std::optional<int> best = save.GetDailyBest(day);
  std::string text = DailyDoneForm;
  // Filled in even without a best, where value_or(0) keeps the read valid; the last line then
  // picks the other caption.
  text.replace(text.find("{0}"), 3, std::to_string(best.value_or(0)));
  dailyText->text = best ? text : DailyBegunText;
}

void SeedEntry::PlayDaily() {
  KeepFile& save = KeepFileMgr::Of(GetGame());
  const int64_t day = save.Today();
  // The day is read afresh at the press, since it may have changed while the screen stood open. A
  // day already begun just refreshes the caption.
  if (Run::DailyBegun(save, day) || !init) {
    ShowDaily();
    return;
  }
  DAO::Dao dao(GetGame().Assets());
  // Counts up from world 1 and stops at the first gap: records for 1, 2, 3 and 5 give 3.
  int worlds = 0;
  while (worlds < KeepFile::MaxWorld && dao.GetWorldData(worlds + 1)) ++worlds;
  Run::BeginDaily(save, day);
  init->EnterWorld(Run::DailyWorld(day, worlds));
}

}  // namespace Script::Select
