// ScreenTour: the game in its real window (SDL on X11, the window's own renderer, text and
// pictures), played from a fresh save through every screen a player meets. At each one it takes
// the window's picture off the display and checks what is drawn: every label's text, measured by
// the window's own text code, fits its rectangle and its panel; no picture box is empty; nothing
// was logged as a warning (a picture that cannot be drawn says so there).
//
// The fight's panels are reached as a player reaches them, by the move button with the dice
// scripted to land on the slot wanted (the board is read to find it). To get there quickly the
// fighter's money and attribute are set outright before the upgrade, the reward, the defeat and
// the win, and the enemy's countdown is run down before the defeat. The rules are stepped
// ahead of the wall clock while a screen is awaited; every picture is drawn by the window.
#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Backend/Sdl/SdlMedia.h"
#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/Game.h"

namespace Script {
class Player;
class EnemyBar;
class OptionsUIMgr;
namespace MoveTable {
class Rucksack;
class SlotValue;
}  // namespace MoveTable
}  // namespace Script

class ScreenTour {
 public:
  // framebuffer: the X server's screen as a file (Xvfb -fbdir), where the shots are read, so
  // they are what the display shows; empty: read back from the window's renderer. translated:
  // the game shows another language, so no Chinese text may be left on screen.
  ScreenTour(Engine::SdlPlatform& platform, Engine::Game& game, Engine::SdlMedia& media, std::filesystem::path out,
             std::string framebuffer, bool translated);
  ~ScreenTour();
  ScreenTour(const ScreenTour&) = delete;
  ScreenTour& operator=(const ScreenTour&) = delete;

  // Every screen in the order a player meets them, one line printed for each and for each
  // problem; false when one was not reached or had a problem.
  bool Run();

 private:
  // The window's loop: one turn of it (events, steps due, drawing).
  void Tick();
  // Steps the rules until pred() holds, drawing the window every few steps; throws when
  // maxSeconds of game time pass first.
  void WaitFor(const std::string& what, const std::function<bool()>& pred, double maxSeconds = 30);
  void RunFor(double seconds);

  // An object by its path from a root, or by a path that starts at an object found by name
  // ("ShowPropBar/CloseButton").
  Engine::SceneObject* Find(std::string_view pathOrName) const;
  bool Shown(std::string_view pathOrName) const;
  // A left click at the centre of an object, as the mouse gives it to the window.
  void Click(std::string_view pathOrName);
  void ClickAt(Engine::Vec2 output);
  // The pointer held on an object for a long press: its screen is shot, then the pointer lets go.
  void HoldAndShot(const Engine::SceneObject& o, const std::string& name);
  void HoldAndShot(std::string_view pathOrName, const std::string& name);
  void PointerAt(Engine::Vec2 output, bool down);

  // Checks the screen on display and keeps its picture as <name>.png.
  void Shot(const std::string& name);
  bool SavePicture(const std::filesystem::path& file, std::string& why);
  // The frame the window drew last, read back from its renderer (the caller frees it).
  SDL_Surface* DrawnFrame(std::string& why);

  Script::Player* Fighter() const;
  Script::MoveTable::Rucksack* Board() const;
  Script::EnemyBar* Enemies() const;
  Script::OptionsUIMgr* Options() const;
  bool MoveButtonShown() const { return Shown("MoveTableButton"); }
  // The fight waits for the player: the move button, or a panel that holds the turn.
  bool Waiting() const;
  // One move of the marker, the dice scripted to `distance`, and the turn to its end.
  void Move(int distance);
  // Moves until the marker stops on a slot whose value `wanted` accepts (at most a few turns).
  void MoveTo(const std::string& what, const std::function<bool(Script::MoveTable::SlotValue*)>& wanted);
  void SetFighter(int money, int attribute);

  Engine::SdlPlatform& platform_;
  Engine::Game& game_;
  Engine::SdlMedia& media_;
  std::filesystem::path out_;
  std::string framebuffer_;
  bool translated_;
  std::vector<std::string> logged_;  // warnings and errors since the last shot
  bool audioOpened_ = false;
  int problems_ = 0;
};
