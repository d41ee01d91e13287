// NoticeBanner: a short message to the player over whatever scene is on screen, kept in the
// persistent scene: a strip at the top of the canvas that says, in one or two lines, what the
// engine could not do for them (the save was damaged and where the old file is, progress cannot
// be saved and why). A tap on the strip puts the message away. Hidden while there is nothing to
// say. The full-screen form says why the game cannot start and stays until the window closes.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Engine {

class Game;
class SqliteKeyValueStore;

class NoticeBanner : public Component {
 public:
  static constexpr const char* ObjectName = "NoticeBanner";
  static constexpr const char* StripName = "NoticeStrip";
  static constexpr const char* TextName = "NoticeText";

  // Builds the banner in the persistent scene, above every scene's panels.
  static NoticeBanner* Open(Game& game);
  // The banner of the save on disk: what was salvaged from a damaged save and where the old file
  // is (once), and while the file takes no writes, that progress cannot be saved and why.
  static NoticeBanner* OpenForSave(Game& game, const SqliteKeyValueStore& store);
  // A screen of its own, with the message in the middle and no way on. A message longer than
  // the screen holds is cut to its first lines (the headline, then the file and field of a broken
  // record), and says that the whole of it is in the log.
  static NoticeBanner* OpenFullScreen(Game& game, std::string text);
  // The text as the full screen shows it: at most kFullScreenLines lines of the label.
  static std::string FitFullScreen(std::string text);
  static constexpr int kFullScreenLines = 11;
  static constexpr const char* CutNote = "（完整内容见日志）";

  // A message shown until the player taps it away; several are shown one after another.
  void Post(std::string text);
  // A message asked for every frame, shown while it is not empty (after the posted ones). A
  // tap puts it away until its text changes.
  std::function<std::string()> standing;

  // The message on screen; empty when the banner is hidden.
  const std::string& Shown() const { return shown_; }
  // What a tap on the strip does.
  void Dismiss();

  void OnUpdate(float deltaTime) override;
  // Follows the standing message.
  bool AtRest() const override { return true; }

 private:
  static NoticeBanner* Build(Game& game, bool fullScreen);
  void Refresh();

  std::deque<std::string> posted_;
  std::string standingText_;
  std::string dismissedStanding_;
  std::string shown_;
  bool fullScreen_ = false;
  Ref<SceneObject> strip_;
  Ref<TextLabel> label_;
};

}  // namespace Engine
