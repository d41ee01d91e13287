// The window loop on SDL's dummy video driver: input events become the game's pointer and keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace {

using namespace Engine;

// Moves its object a pixel a frame while told to.
struct Slide : Component {
  bool on = false;
  // The elapsed time is ignored: x grows by exactly one per update, so the tests can read the
  // number of steps from the position.
  void OnUpdate(float) override {
    if (on) Object().localPosition.x += 1;
  }
};

// The tests push SDL events into the queue, let SdlPlatform take them up in Run or Tick, and read
// the effect from the game, the window or the headless media. The fixture supplies a game with one
// scene, holding a button that counts clicks and a box that can be made to move. Each test opens
// its own platform on the dummy driver, and those about the remembered window hand it a file
// before Open.
class Window : public ::testing::Test {
 protected:
  Window() : assets_(RINGFIGHT_ASSET_DIR), game_(assets_, store_, media_) {
    // SDL reads this when video starts, so it has to be set before a test calls Open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // no real window, even on a desktop
    game_.RegisterScene(0, [this](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("Canvas", nullptr, Space::Canvas);
      SceneObject* button = scene.CreateObject("Button", canvas);
      button->size = {300, 90};
      button->localPosition = {270, 700, 0};
      button->AddComponent<Button>()->AddListener([this] { ++clicks_; });
      SceneObject* box = scene.CreateObject("Box", canvas);
      box->size = {50, 50};
      box->localPosition = {100, 100, 0};
      // The image is given no picture; drawn solid, the box still shows, so moving it changes the
      // frame, which the test of presented frames depends on.
      box->AddComponent<Image>()->solidWhenEmpty = true;
      slide_ = box->AddComponent<Slide>();
    });
    game_.LoadScene(0);
  }

  // A point on the button, in window pixels of the current viewport.
  Vec2 OnButton() { return game_.WindowRectOf(*game_.ActiveScene().Find("Canvas/Button")).Center(); }

  // An event with which left at 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks one that SDL
  // made from a touch. The position is cut to whole pixels.
  static void PushMouse(Uint32 type, Vec2 p, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, so callers divide pixels
  // by the width and height. Down and up share one finger id, which makes them a single touch.
  static void PushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }

  AssetStore assets_;
  MemoryKeyValueStore store_;
  HeadlessMedia media_;
  // Built from the three members above, so it must stay declared after them: members are
  // constructed in this order and destroyed in reverse.
  Game game_;
  int clicks_ = 0;
  // Belongs to the box in the scene, not to the fixture, and is null until the scene's builder has
  // run.
  Slide* slide_ = nullptr;
};

TEST_F(Window, RoutesMouseTouchAndKeysAndStopsOnQuit) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.Open()) << platform.Error();
  // One turn is needed before OnButton is used: it gives the game the viewport through which
  // canvas places become window pixels.
  ASSERT_EQ(platform.Run(game_, 1), 0);
  EXPECT_GT(platform.FirstPresentSeconds(), 0);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(platform.Window()), &w, &h);
  EXPECT_EQ(game_.GetViewport().width, w);
  EXPECT_EQ(game_.GetViewport().height, h);

  Vec2 p = OnButton();
  PushMouse(SDL_MOUSEBUTTONDOWN, p);
  PushMouse(SDL_MOUSEBUTTONUP, p);
  platform.Run(game_, 1);
  EXPECT_EQ(clicks_, 1);

  // A tap arrives as finger events and again as mouse events from SDL; it counts once.
  PushFinger(SDL_FINGERDOWN, p.x / w, p.y / h);
  PushMouse(SDL_MOUSEBUTTONDOWN, p, SDL_TOUCH_MOUSEID);
  PushFinger(SDL_FINGERUP, p.x / w, p.y / h);
  PushMouse(SDL_MOUSEBUTTONUP, p, SDL_TOUCH_MOUSEID);
  platform.Run(game_, 1);
  EXPECT_EQ(clicks_, 2);
  // The same mouse events without any finger events: the count staying at 2 shows that they are
  // ignored for their id, not merely merged with a tap.
  PushMouse(SDL_MOUSEBUTTONDOWN, p, SDL_TOUCH_MOUSEID);
  PushMouse(SDL_MOUSEBUTTONUP, p, SDL_TOUCH_MOUSEID);
  platform.Run(game_, 1);
  EXPECT_EQ(clicks_, 2) << "mouse events made from touch are not a second pointer";

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  platform.Run(game_, 1);
  EXPECT_TRUE(game_.AnyPressedThisFrame());

  // Up to 100 turns are allowed, yet the count must not move: the quit is taken from the queue
  // before the game steps.
  uint64_t frames = game_.FrameCount();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(platform.Run(game_, 100), 0);
  EXPECT_EQ(game_.FrameCount(), frames) << "a quit (a signal, the session ending) stops before the next frame";
}

// Only the key symbol is filled in and no key-up follows, so a press has to be recognised from the
// key-down alone. SDL sets repeat on the further key-downs of a held key.
void PushKey(SDL_Keycode sym, bool repeat = false) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = sym;
  key.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&key);
}

// SDL's window events carry the id of the window they concern, so it is taken from the real
// window.
void PushWindowEvent(SDL_Window* window, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

TEST_F(Window, KeysArriveByNameAndEscapeNoLongerQuits) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.Open()) << platform.Error();
  std::vector<Key> seen;
  game_.AddKeyListener(nullptr, [&](Key k) { seen.push_back(k); });
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_1, SDLK_KP_6, SDLK_7, SDLK_a,
                          SDLK_u, SDLK_z, SDLK_LEFT, SDLK_DOWN, SDLK_F5})
    PushKey(sym);
  PushKey(SDLK_SPACE, true);  // a held key's repeats are not presses
  ASSERT_EQ(platform.Run(game_, 2), 0);
  // Thirteen keys went in and thirteen come out, in order, with no second Space from the repeat.
  // Return and keypad Enter are one key, keypad 6 counts as the digit, and F5, which has no name
  // here, still arrives as Other.
  EXPECT_EQ(seen, (std::vector<Key>{Key::Escape, Key::Space, Key::Enter, Key::Enter, Key::Digit1, Key::Digit6,
                                    Key::Digit7, Key::A, Key::U, Key::Z, Key::Left, Key::Down, Key::Other}));
  EXPECT_FALSE(game_.Quitting());
  EXPECT_TRUE(platform.Tick(game_)) << "the loop goes on after Escape";
}

// A controller plugged in while the game runs (SDL's virtual one): A is Enter, B and Start are
// Escape, the D-pad the arrows; the other buttons are nothing, and a held button is one press.
TEST_F(Window, AGameControllersButtonsArriveAsKeys) {
  // The dummy driver's window never has the focus, and SDL keeps a controller's buttons from a
  // program in the background.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SdlPlatform platform;
  ASSERT_TRUE(platform.Open()) << platform.Error();
  std::vector<Key> seen;
  game_.AddKeyListener(nullptr, [&](Key k) { seen.push_back(k); });
  // The virtual pad has no hats (the final 0), since the D-pad is pressed through controller
  // buttons.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index)) << "SDL knows no layout for its own virtual controller";
  // This handle is the test's own, used to set button states; the game opens the pad separately in
  // the next run.
  SDL_Joystick* pad = SDL_JoystickOpen(index);  // what drives it
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  platform.Run(game_, 1);  // the game opens the new controller
  for (SDL_GameControllerButton button :
       {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
        SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_X}) {
    SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
    // Two turns with the button down: if holding it counted as new presses, the list would show
    // the key twice. The turn after the release lets the next button start fresh.
    platform.Run(game_, 2);
    SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
    platform.Run(game_, 1);
  }
  // Eight buttons were pressed and seven keys arrive, because X has no meaning here.
  EXPECT_EQ(seen, (std::vector<Key>{Key::Enter, Key::Escape, Key::Up, Key::Down, Key::Left, Key::Right, Key::Escape}));
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  platform.Run(game_, 1);  // unplugged: the game lets it go
}

TEST_F(Window, TheCloseButtonAsksTheGameFirst) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.Open()) << platform.Error();
  platform.Run(game_, 1);
  int asked = 0;
  // The Slide is never put in a scene; it only serves as the owner whose lifetime the quit
  // question is tied to.
  auto owner = std::make_unique<Slide>();
  game_.AddQuitQuestion(owner.get(), [&] { ++asked; });
  PushWindowEvent(platform.Window(), SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(platform.Tick(game_));
  EXPECT_EQ(asked, 1) << "the question is put, the game goes on";

  owner.reset();  // the question's screen is gone: closing quits at once
  // Taken after the owner is gone, to show that this close ends the loop without another step.
  uint64_t frames = game_.FrameCount();
  PushWindowEvent(platform.Window(), SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(platform.Tick(game_));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(game_.FrameCount(), frames);
}

TEST_F(Window, LosingTheFocusOrMinimisingPausesTheGame) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.Open()) << platform.Error();
  platform.Run(game_, 1);
  slide_->on = true;
  // Both ways of going away run the same checks, each followed by its own return event, so the
  // second round starts from an unpaused game.
  for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    PushWindowEvent(platform.Window(), away);
    ASSERT_TRUE(platform.Tick(game_));
    EXPECT_TRUE(game_.Paused());
    EXPECT_TRUE(media_.soundsPaused);
    // Read only after the tick that took the event, so a step made before the pause cannot spoil
    // the comparison.
    float x = slide_->Object().localPosition.x;
    SDL_Delay(40);  // steps' worth of wall time
    platform.Tick(game_);
    EXPECT_EQ(slide_->Object().localPosition.x, x) << "nothing moves while the window is away";

    PushWindowEvent(platform.Window(),
                    away == SDL_WINDOWEVENT_FOCUS_LOST ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_RESTORED);
    platform.Tick(game_);
    EXPECT_FALSE(game_.Paused());
    EXPECT_FALSE(media_.soundsPaused);
    EXPECT_GT(slide_->Object().localPosition.x, x) << "and it goes on once it is back";
    // Slide moves one pixel a step, so at most two steps may run on return, however long the
    // window was away.
    EXPECT_LE(slide_->Object().localPosition.x, x + 2) << "the time away is not caught up";
  }
}

// Returns a path where no file exists yet: the process id keeps runs apart, and a leftover is
// removed so that it cannot be read as a remembered window.
std::string TempWindowFile() {
  std::string name = "ringfight_window_";
  name += std::to_string(getpid());
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(path);
  return path.string();
}

// A window kept partly off its display (a smaller screen since, a monitor moved) comes back whole
// on the display that held most of it.
TEST_F(Window, ARestoredWindowLiesWhollyOnOneDisplay) {
  std::string file = TempWindowFile();
  // The display's bounds can be asked for only while SDL's video is running, so a first platform
  // is opened for that alone and closed again before the real cases.
  SDL_Rect screen{};
  {
    SdlPlatform probe;
    ASSERT_TRUE(probe.Open()) << probe.Error();
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0) << SDL_GetError();
  }
  // The windows are 400 by 500. The first therefore sticks out 100 pixels to the right; the second
  // 150 to the left and 300 below.
  const struct {
    int x, y;
  } places[] = {{screen.x + screen.w - 300, screen.y + 40},   // past the right edge
                {screen.x - 150, screen.y + screen.h - 200},  // off the left and the bottom
                {screen.x + 20, screen.y + 30}};              // already whole: kept as it was
  for (const auto& p : places) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(file) << "x=" << p.x << "\ny=" << p.y << "\nwidth=400\nheight=500\nfullscreen=0\n";
    SdlPlatform platform;
    platform.RememberWindowIn(file);
    ASSERT_TRUE(platform.Open()) << platform.Error();
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(platform.Window(), &x, &y);
    SDL_GetWindowSize(platform.Window(), &w, &h);
    SCOPED_TRACE("kept at " + std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 500);
    EXPECT_GE(x, screen.x);
    EXPECT_GE(y, screen.y);
    EXPECT_LE(x + w, screen.x + screen.w);
    EXPECT_LE(y + h, screen.y + screen.h);
    // Only the third place already fitted, so only there must x come back unchanged; the others
    // just have to end up within the screen.
    if (p.x == screen.x + 20) {
      EXPECT_EQ(x, p.x);
    }
  }
  std::filesystem::remove(file);
}

TEST_F(Window, SizePlaceAndFullScreenAreKeptForTheNextStart) {
  std::string file = TempWindowFile();
  {
    SdlPlatform platform;
    platform.RememberWindowIn(file);
    ASSERT_TRUE(platform.Open()) << platform.Error();
    SDL_SetWindowSize(platform.Window(), 400, 700);
    SDL_SetWindowPosition(platform.Window(), 30, 20);
    // The event makes the platform take note of the new size. Full screen follows only afterwards,
    // so 400 by 700 is the size to return to.
    PushWindowEvent(platform.Window(), SDL_WINDOWEVENT_SIZE_CHANGED);
    platform.Run(game_, 1);
    PushKey(SDLK_F11);
    platform.Run(game_, 1);
    EXPECT_TRUE(platform.Fullscreen());
  }
  {
    SdlPlatform platform;
    platform.RememberWindowIn(file);
    ASSERT_TRUE(platform.Open()) << platform.Error();
    // The second platform starts in full screen, and the windowed size and place must have
    // survived beside that flag: F11 has to bring back 400 by 700 at 30,20.
    EXPECT_TRUE(platform.Fullscreen());
    PushKey(SDLK_F11);
    platform.Run(game_, 1);
    EXPECT_FALSE(platform.Fullscreen());
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    SDL_GetWindowPosition(platform.Window(), &x, &y);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 700);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
  }
  // A damaged file or a place on no display gives the default window.
  for (const char* text : {"x=1\nwidth=banana\n", "x=-90000\ny=-90000\nwidth=400\nheight=700\nfullscreen=0\n"}) {
    // The second text has a perfectly good size, but its place touches no display, so the size is
    // dropped along with it. A window that is partly visible is moved instead, as the test above
    // checks.
    std::ofstream(file) << text;
    SdlPlatform platform;
    platform.RememberWindowIn(file);
    ASSERT_TRUE(platform.Open()) << platform.Error() << text;
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    EXPECT_NE(w, 400) << text;
    EXPECT_FALSE(platform.Fullscreen()) << text;
  }
  std::filesystem::remove(file);
}

// The number a window file holds for a key; -1 when it holds none.
long long WindowFileValue(const std::string& file, const std::string& key) {
  // The key must start the line and be followed by the equals sign: for "width", the line
  // "width=400" gives 400. The first match wins, and a file that cannot be opened also ends in -1.
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return std::stoll(line.substr(key.size() + 1));
  return -1;
}

TEST_F(Window, ASizeTheScreenCannotTakeIsBroughtWithinItAndTheFileIsPutRight) {
  const std::string file = TempWindowFile();
  // The test holds video open itself, because it needs the screen's size before any platform
  // exists. SDL counts these starts, and the SDL_QuitSubSystem at the end matches this one.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  SDL_Rect screen;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0);
  // Each side is corrected on its own: 16385 becomes the screen's width while the 700 beside it
  // stays. A number too long for an integer counts as too large, not as damage, and -40 and 2 are
  // both raised to 120.
  const struct {
    const char* text;
    int width, height;  // what the window opens at
  } cases[] = {
      {"x=0\ny=0\nwidth=16385\nheight=700\nfullscreen=0\n", screen.w, 700},
      {"x=0\ny=0\nwidth=100000\nheight=100000\nfullscreen=0\n", screen.w, screen.h},
      {"x=0\ny=0\nwidth=400\nheight=99999999999999999999999\nfullscreen=0\n", 400, screen.h},
      {"x=0\ny=0\nwidth=-40\nheight=2\nfullscreen=0\n", 120, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(file, std::ios::trunc) << c.text;
    SdlPlatform platform;
    platform.RememberWindowIn(file);
    ASSERT_TRUE(platform.Open()) << platform.Error();
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    // Put right at once, before anything else is written: the next start reads a sound file.
    EXPECT_EQ(WindowFileValue(file, "width"), c.width);
    EXPECT_EQ(WindowFileValue(file, "height"), c.height);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::filesystem::remove(file);
}

TEST_F(Window, PresentsOnlyFramesThatDifferFromTheOneOnScreen) {
  SdlPlatform platform;
  ASSERT_TRUE(platform.Open()) << platform.Error();
  // These turns use up the opening events and first drawing, so the counts taken next start from a
  // window at rest.
  platform.Run(game_, 3);  // the window's first events and frame
  int64_t presented = platform.PresentedFrames();
  uint64_t steps = game_.FrameCount();

  platform.Run(game_, 6);
  EXPECT_EQ(platform.PresentedFrames(), presented + 1) << "at rest: the frame a new run starts with, then nothing";
  EXPECT_GE(game_.FrameCount(), steps + 6) << "the rules still step on time";

  slide_->on = true;
  presented = platform.PresentedFrames();
  // Six and not seven: the frame a run always starts with is also the first one in which the box
  // has moved.
  platform.Run(game_, 6);
  EXPECT_EQ(platform.PresentedFrames(), presented + 6) << "a moving object is drawn every turn";

  slide_->on = false;
  // Lets the last movement reach the screen before the count is taken, so that it is not mistaken
  // for the redraw after the event.
  platform.Run(game_, 2);
  presented = platform.PresentedFrames();
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(platform.Window());
  SDL_PushEvent(&exposed);
  platform.Tick(game_);
  // The second tick has nothing new to show and must add nothing. Tick, unlike Run, does not begin
  // with a frame of its own.
  platform.Tick(game_);
  EXPECT_EQ(platform.PresentedFrames(), presented + 1) << "an exposed window is drawn again, once";
}

TEST(SdlPlatform, SavePathFollowsTheEnvironment) {
  const char* before = std::getenv("RINGFIGHT_SAVE");
  // Copied because the pointer from getenv may no longer be valid once the variable is changed
  // below.
  std::string saved = before ? before : "";
  setenv("RINGFIGHT_SAVE", "/tmp/elsewhere.sqlite3", 1);
  EXPECT_EQ(SdlPlatform::SavePath(), "/tmp/elsewhere.sqlite3");
  unsetenv("RINGFIGHT_SAVE");
  std::string path = SdlPlatform::SavePath();
  EXPECT_NE(path.find("RingFight"), std::string::npos);
  EXPECT_TRUE(path.ends_with("/save.sqlite3"));
  // Put back only if it was set before; otherwise the unsetenv above has already left things as
  // they were.
  if (before) setenv("RINGFIGHT_SAVE", saved.c_str(), 1);
}

}  // namespace
