/*
 * Plays the game in its real window from the opening clip to the history screen, with mouse events
 * put on the SDL queue, and keeps a picture of each screen it meets. Run is the script: each stage
 * brings the game to a state, waits for its screen with WaitFor, then calls Shot, which checks the
 * layout, saves the picture and prints the result. The stages build on one another, so their order
 * matters: the history, for instance, needs the win before it. A screen that does not come throws
 * NotReached, which ends the tour in Run. Warnings gather in logged_ until the next shot reports
 * them, and problems_ adds up what the shots found.
 */
#include "tests/Screens/Tour/ScreenTour.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <stdexcept>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Attack.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomGameEvent.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Shop.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Log.h"
#include "Engine/RewardedVideoOverlay.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/LayoutCheck.h"
#include "tests/Screens/Tour/XwdImage.h"

namespace fs = std::filesystem;
using Script::MoveTable::SlotValue;

namespace {

// Stops the tour: the screen it waited for did not come.
struct NotReached : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

ScreenTour::ScreenTour(Engine::SdlPlatform& platform, Engine::Game& game, Engine::SdlMedia& media, fs::path out,
                       std::string framebuffer, bool translated)
    : platform_(platform),
      game_(game),
      media_(media),
      out_(std::move(out)),
      framebuffer_(std::move(framebuffer)),
      translated_(translated) {
  // The sink captures this object's address, so the tour must stay where it was built for as long
  // as the sink is set.
  Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
    // Lines below Warning are dropped. The text is copied into logged_ because the view need not
    // outlive the call.
    if (level >= Engine::LogLevel::Warning) logged_.emplace_back(line);
  });
}

// Takes the sink away, since it would otherwise go on writing into a destroyed logged_.
ScreenTour::~ScreenTour() { Engine::Log::SetSink({}); }

// One turn of the real window: it takes the queued SDL events. A closed window throws, so a wait
// ends at once instead of running to its time limit.
void ScreenTour::Tick() {
  if (!platform_.Tick(game_)) throw NotReached("the window was closed");
  if (!audioOpened_) {
    media_.OpenAudio();
    audioOpened_ = true;
  }
}

// Steps the game until the condition holds, counting the limit in game time and not on the wall
// clock. The condition is tested before the first step, so one that already holds costs no game
// step here. It is also tested before the limit, so a screen that comes with the last step still
// counts.
void ScreenTour::WaitFor(const std::string& what, const std::function<bool()>& pred, double maxSeconds) {
  const double until = game_.Time() + maxSeconds;
  for (int step = 0;; ++step) {
    if (pred()) break;
    if (game_.Time() > until) throw NotReached(what + " did not come within " + std::to_string(maxSeconds) + " s");
    game_.Frame(Engine::FixedStepLoop::kStep);
    // The window gets its turn after every eighth game step (step 7, 15, 23 and so on), so a long
    // wait need not tick it at each step.
    if (step % 8 == 7) Tick();
  }
  // Brings the window up to the state that ended the wait, which may have come between two ticks.
  Tick();
}

// Lets game time pass through WaitFor. The extra second on the limit keeps the time-out from
// striking before the condition is met.
void ScreenTour::RunFor(double seconds) {
  const double until = game_.Time() + seconds;
  WaitFor(
      "the time", [&] { return game_.Time() >= until; }, seconds + 1);
}

// Looks in the active scene first, then in the persistent one, so an object of the active scene
// wins over one of the same name that outlives scenes. Within a scene a full path is tried first.
// Failing that, the first name may lie at any depth and the rest is read from there:
// "UpgradeUI/UpgradeButton" finds UpgradeUI under whatever holds it, then its UpgradeButton. Null
// when neither scene has it.
Engine::SceneObject* ScreenTour::Find(std::string_view pathOrName) const {
  const size_t slash = pathOrName.find('/');
  for (Engine::Scene* scene : {&game_.ActiveScene(), &game_.PersistentScene()}) {
    if (Engine::SceneObject* o = scene->Find(pathOrName)) return o;
    Engine::SceneObject* first = scene->FindDeep(pathOrName.substr(0, slash));
    if (first && slash == std::string_view::npos) return first;
    if (first)
      if (Engine::SceneObject* o = first->Find(pathOrName.substr(slash + 1))) return o;
  }
  return nullptr;
}

bool ScreenTour::Shown(std::string_view pathOrName) const {
  Engine::SceneObject* o = Find(pathOrName);
  return o && o->ActiveInHierarchy();
}

// Goes only for what a player could see: a missing or inactive object throws and is not pressed
// unseen.
void ScreenTour::Click(std::string_view pathOrName) {
  Engine::SceneObject* o = Find(pathOrName);
  if (!o || !o->ActiveInHierarchy()) throw NotReached("no shown \"" + std::string(pathOrName) + "\" to click");
  ClickAt(game_.WindowRectOf(*o).Center());
}

// Sends one half of a click, so that a press can be held between two calls. The position is in
// output pixels, as WindowRectOf gives it.
void ScreenTour::PointerAt(Engine::Vec2 output, bool down) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(platform_.Window(), &ww, &wh);
  SDL_GetRendererOutputSize(platform_.Renderer(), &ow, &oh);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(platform_.Window());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  // SDL mouse events count in window units, which differ from output pixels on a scaled display:
  // with a window 540 wide and an output 1080 wide, x = 540 becomes 270. An output size of zero
  // leaves the value unscaled, which avoids a division by zero.
  e.button.x = static_cast<int>(output.x * (ow > 0 ? static_cast<float>(ww) / ow : 1.0f));
  e.button.y = static_cast<int>(output.y * (oh > 0 ? static_cast<float>(wh) / oh : 1.0f));
  SDL_PushEvent(&e);
  Tick();
  game_.Frame(Engine::FixedStepLoop::kStep);
}

// The tip is there only while the press lasts, so the shot is taken before the release.
void ScreenTour::HoldAndShot(const Engine::SceneObject& o, const std::string& name) {
  // Worked out once, so press and release fall on the same point even if the object moves
  // meanwhile.
  const Engine::Vec2 at = game_.WindowRectOf(o).Center();
  PointerAt(at, true);
  RunFor(0.7);  // past the long press
  Shot(name);
  PointerAt(at, false);
  RunFor(0.1);
}

void ScreenTour::HoldAndShot(std::string_view pathOrName, const std::string& name) {
  Engine::SceneObject* o = Find(pathOrName);
  if (!o || !o->ActiveInHierarchy()) throw NotReached("no shown \"" + std::string(pathOrName) + "\" to hold");
  HoldAndShot(*o, name);
}

void ScreenTour::ClickAt(Engine::Vec2 output) {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(platform_.Window(), &ww, &wh);
  SDL_GetRendererOutputSize(platform_.Renderer(), &ow, &oh);
  const int x = static_cast<int>(output.x * (ow > 0 ? static_cast<float>(ww) / ow : 1.0f));
  const int y = static_cast<int>(output.y * (oh > 0 ? static_cast<float>(wh) / oh : 1.0f));
  // Both halves are queued before the one Tick below, so the press and its release reach the game
  // together and cannot grow into a long press.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(platform_.Window());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  Tick();                                     // the window takes the events: they are queued
  game_.Frame(Engine::FixedStepLoop::kStep);  // and routed in the next frame
}

// This and the three lookups below search the active scene at each call, so no pointer is kept
// across a scene change. They are of use only while the fight is the active scene.
Script::Player* ScreenTour::Fighter() const { return Script::FightContext::Of(game_.ActiveScene()).player.Get(); }

Script::MoveTable::Rucksack* ScreenTour::Board() const {
  return game_.ActiveScene().FindComponent<Script::MoveTable::Rucksack>();
}

Script::EnemyBar* ScreenTour::Enemies() const { return game_.ActiveScene().FindComponent<Script::EnemyBar>(); }

Script::OptionsUIMgr* ScreenTour::Options() const { return game_.ActiveScene().FindComponent<Script::OptionsUIMgr>(); }

// True when the turn has come to rest: the move button is back, or a reward, the shop, a defeat or
// a win waits for the player. A new panel that holds the turn has to be added here, or Move waits
// for it until the time limit.
bool ScreenTour::Waiting() const {
  return MoveButtonShown() || Shown("Reward0") || Shown("ShowPropBar/CloseButton") || Shown("LosePanel") ||
         Shown("WinPanel");
}

void ScreenTour::Move(int distance) {
  // Pushed before the click, so the number is in place when the turn begins. WaitFor tests before
  // it steps, so the wait below counts on the click's own frame having hidden the move button.
  game_.Rand().PushInt(distance);
  Click("MoveTableButton");
  WaitFor("the end of the turn", [this] { return Waiting(); });
}

// Plays turns until the fighter lands on a slot the caller wants, and gives up after 12. It
// returns with the slot's own panel still open, for the caller to wait for and photograph.
void ScreenTour::MoveTo(const std::string& what, const std::function<bool(SlotValue*)>& wanted) {
  for (int turn = 0; turn < 12; ++turn) {
    WaitFor(
        "the move button, to reach " + what, [this] { return MoveButtonShown(); }, 10);
    auto* board = Board();
    // Read afresh each turn, since a turn can change what lies on the board.
    std::vector<SlotValue*> slots = board->GetAllSlotValue();
    const int at = board->NowPosition();
    int distance = 0;
    // Takes the nearest wanted slot one to five places ahead. The index wraps round the ring: from
    // the last but one place, a distance of 3 leads to index 1. Places without a slot are passed
    // over, and distance stays 0 when nothing fits.
    for (int d = 1; d <= 5 && distance == 0; ++d)
      if (SlotValue* v = slots[(at + d) % Script::MoveTable::Rucksack::RingSize]; v && wanted(v)) distance = d;
    // With nothing wanted in reach, the longest step brings the most new places into reach for the
    // next turn.
    Move(distance ? distance : 5);
    // The landing slot is tested again after the turn, because the turn itself may have changed
    // it; if it no longer fits, the search goes on.
    if (distance && board->GetNowSlotValue() && wanted(board->GetNowSlotValue())) return;
    // On the way: a shop or a reward that holds the turn is left as a player would leave it.
    if (Shown("ShowPropBar/CloseButton")) Click("ShowPropBar/CloseButton");
    if (Shown("Reward0")) Click("Reward0");
  }
  throw NotReached(what + " on the board");
}

void ScreenTour::SetFighter(int money, int attribute) { Fighter()->SetStatus(money, attribute); }

namespace {

// Share of sampled pixels that differ between two pictures of the same size.
float Differing(SDL_Surface* a, SDL_Surface* b) {
  // A grid of every fifth pixel is enough: 540 by 960 gives 108 * 192 = 20736 samples. Both
  // surfaces must hold 32-bit pixels, and b must be at least as large as a, whose size sets the
  // loops.
  int samples = 0, differ = 0;
  SDL_LockSurface(a);
  SDL_LockSurface(b);
  for (int row = 0; row < a->h; row += 5)
    for (int col = 0; col < a->w; col += 5) {
      // Rows are found by the pitch, as a surface may pad them beyond its width.
      const Uint32 pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + row * a->pitch)[col];
      const Uint32 pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + row * b->pitch)[col];
      ++samples;
      // The mask drops the top byte, so a difference in alpha alone does not count.
      if ((pa & 0xFFFFFF) != (pb & 0xFFFFFF)) ++differ;
    }
  SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
  // Without a sample the pictures count as wholly different, so an empty picture cannot pass as a
  // match.
  return samples ? static_cast<float>(differ) / samples : 1.0f;
}

}  // namespace

// Reads back what the renderer holds, as 32-bit ARGB. The caller owns the surface and must free
// it; null means failure.
SDL_Surface* ScreenTour::DrawnFrame(std::string& why) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(platform_.Renderer(), &w, &h);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (frame &&
      SDL_RenderReadPixels(platform_.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) != 0) {
    why = SDL_GetError();
    SDL_FreeSurface(frame);
    return nullptr;
  }
  return frame;
}

// Saves the display's own picture when a framebuffer file is given, otherwise the renderer's
// frame. The reason must be empty on entry, because any text in it after the comparison counts as
// a failure.
bool ScreenTour::SavePicture(const fs::path& file, std::string& why) {
  SDL_Surface* drawn = DrawnFrame(why);
  if (!drawn) return false;
  SDL_Surface* shot = drawn;
  if (!framebuffer_.empty()) {
    // What the display shows where the window is must be the frame the window drew.
    int x = 0, y = 0;
    SDL_GetWindowPosition(platform_.Window(), &x, &y);
    // From here shot is a surface of its own and drawn is freed below whether or not the read
    // succeeded. Without a framebuffer both names mean the same surface, which is then freed once,
    // at the end.
    shot = XwdImage::Read(framebuffer_, {x, y, drawn->w, drawn->h}, why);
    // One sample in a hundred may differ: of 20736 samples, 207 pass and 208 do not.
    if (shot && Differing(shot, drawn) > 0.01f) why = "the display does not show the frame the window drew";
    SDL_FreeSurface(drawn);
    if (shot && !why.empty()) {
      SDL_FreeSurface(shot);
      return false;
    }
  }
  if (!shot) return false;
  // A window that never drew anything shows one colour.
  bool plain = true;
  SDL_LockSurface(shot);
  const auto* first = static_cast<const Uint32*>(shot->pixels);
  // Compares every seventh pixel each way with the first one and stops at the first other colour,
  // so an ordinary screen costs only a few looks.
  for (int row = 0; row < shot->h && plain; row += 7) {
    const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + row * shot->pitch);
    for (int col = 0; col < shot->w && plain; col += 7) plain = (line[col] & 0xFFFFFF) == (first[0] & 0xFFFFFF);
  }
  SDL_UnlockSurface(shot);
  // A picture of one colour is refused before anything is written, so no file is made for it.
  bool ok = !plain && IMG_SavePNG(shot, file.string().c_str()) == 0;
  if (plain)
    why = "the window shows one plain colour";
  else if (!ok)
    why = IMG_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

// Gathers all problems of the screen before printing, so one run shows everything wrong with it
// and the tour can go on to the next.
void ScreenTour::Shot(const std::string& name) {
  // One step more on the wall clock's time, so the frame drawn is the one on screen now.
  platform_.WaitForNextTick();
  Tick();
  std::vector<std::string> found;
  if (Engine::TextMeasure* measure = platform_.Measure())
    for (std::string& p : LayoutCheck::TextOverflows(game_, *measure)) found.push_back(std::move(p));
  else
    found.push_back("the window has no text measure");
  for (std::string& p : LayoutCheck::MissingPictures(game_)) found.push_back(std::move(p));
  if (translated_)
    for (std::string& p : LayoutCheck::ChineseTexts(game_, {"中文"}))
      found.push_back(std::move(p));  // the language choice
  // A warning is charged to the first shot after it was logged. Clearing the list keeps it from
  // counting against later screens too.
  for (std::string& line : logged_) found.push_back("logged: " + line);
  logged_.clear();
  std::string why;
  const fs::path file = out_ / (name + ".png");
  if (!SavePicture(file, why)) found.push_back("no screenshot: " + why);
  // ScreensTest searches the output for this very wording, "screen <name>: ok", so the two must
  // change together.
  std::printf("screen %s: %s\n", name.c_str(), found.empty() ? "ok" : "PROBLEMS");
  for (const std::string& p : found) std::printf("  %s: %s\n", name.c_str(), p.c_str());
  // Output sent to a file is buffered; the flush keeps the report of this screen even if the game
  // dies before the next.
  std::fflush(stdout);
  problems_ += static_cast<int>(found.size());
}

bool ScreenTour::Run() {
  using Script::MoveTable::CanUpgradeSlotValue;
  namespace Kind = Script::MoveTable::ConcreteSlotValue;
  // Names the stage under way for the message in the catch below, so it is set before the first
  // step that can fail there.
  std::string at = "start-up";
  try {
    // The opening clip over the world select.
    Tick();
    WaitFor("the opening clip", [this] { return Shown("StartMove"); });
    RunFor(1.0);
    Shot("01-startup");
    Click("StartMove");
    at = "world select";
    // The enter button alone would not do: the clip lies over the world select, so StartMove and
    // Black must be gone as well.
    WaitFor("the world select", [this] { return Shown("EnterButton") && !Shown("StartMove") && !Shown("Black"); });
    RunFor(1.5);  // the title's intro has run
    Shot("02-select");
    HoldAndShot("WorldImage", "02a-world-tip");
    HoldAndShot("Canvas/Panel/LockedWorld/Lock", "02b-lock-tip");

    at = "equipment";
    Click("EquipmentButton");
    WaitFor("the equipment screen", [this] { return Shown("EquipmentBar") && Shown("EquipmentBar/Content"); });
    RunFor(0.3);
    Shot("03-equipment");
    HoldAndShot("EquipmentImage", "03a-equipment-tip");
    Click("EquipmentBar/CloseButton");
    WaitFor("the equipment screen closing", [this] { return !Shown("EquipmentBar"); });

    at = "loading";
    Click("EnterButton");
    WaitFor("the loading screen's prompt", [this] {
      // Each lookup may come back null while the scenes change; the condition is then simply false
      // and the wait goes on.
      Engine::SceneObject* text = game_.ActiveScene().Index() == 2 ? Find("LoadingText") : nullptr;
      auto* label = text ? text->GetComponent<Engine::TextLabel>() : nullptr;
      auto* bar = game_.ActiveScene().FindComponent<Engine::ProgressBar>();
      return label && label->text == Script::SceneLoad::LoadingScreen::TapPrompt && bar && bar->Value() >= 1;
    });
    Shot("04-loading");
    Click("Background");

    at = "fight";
    WaitFor("the fight", [this] { return game_.ActiveScene().Index() == 3 && MoveButtonShown(); });
    RunFor(0.5);
    Shot("05-fight");

    at = "fight tips";
    // The guide's pages turn with a tap each, as a player reads them away.
    for (int page = 0; page < 5; ++page) {
      // Looked up again for each page, and the loop ends when no page is active. The guide has to
      // be gone before the enemy is held, since its first page lies over the enemy.
      Engine::SceneObject* guide = Find("FightGuide");
      Engine::SceneObject* shown = nullptr;
      for (Engine::SceneObject* child : guide ? guide->Children() : std::vector<Engine::SceneObject*>{})
        if (child->ActiveInHierarchy()) shown = child;
      if (!shown) break;
      ClickAt(game_.WindowRectOf(*shown).Center());
      RunFor(0.2);
    }
    HoldAndShot(*Enemies()->GetEnemy()->Object().Find("Body"), "05a-enemy-tip");
    game_.ActiveScene().FindComponent<Script::Buff::BuffBar>()->AddBuff(3);  // a shield, as a potion gives
    RunFor(0.2);
    HoldAndShot("Defense", "05b-buff-tip");
    for (SlotValue* v : Board()->GetAllSlotValue())
      if (dynamic_cast<Kind::Attack*>(v)) {
        HoldAndShot(v->Object(), "05c-attack-tip");
        break;
      }

    at = "upgrade panel";
    // Plenty of money, because a press of the upgrade button without the price leaves the level as
    // it is.
    SetFighter(100000, 1000);
    // A slot already at its maximum is passed over: this shot needs UpgradeUI, not MaxUI.
    MoveTo("an upgradable slot", [](SlotValue* v) {
      auto* u = dynamic_cast<CanUpgradeSlotValue*>(v);
      return u && !u->IsMax();
    });
    WaitFor("the upgrade panel", [this] { return Shown("UpgradeUI") && MoveButtonShown(); });
    RunFor(1.0);  // the landing's flash is over
    Shot("06-upgrade");

    at = "max panel";
    // Presses until the max panel takes over. It is looked for before each press, as a press on a
    // hidden button would throw.
    for (int i = 0; i < 20 && !Shown("MaxUI"); ++i) Click("UpgradeUI/UpgradeButton");
    WaitFor("the max panel", [this] { return Shown("MaxUI"); });
    RunFor(1.0);
    Shot("07-max");
    Click("MaxUI/Close");

    at = "event panel";
    MoveTo("a board event slot", [](SlotValue* v) { return dynamic_cast<Kind::RandomGameEvent*>(v) != nullptr; });
    WaitFor("the event panel", [this] { return Shown("GameEventUI"); });
    Shot("08-event");

    at = "shop";
    // Set again because the upgrades have spent some of the money.
    SetFighter(100000, 1000);
    WaitFor("the move button", [this] { return MoveButtonShown(); });
    MoveTo("the shop slot", [](SlotValue* v) { return dynamic_cast<Kind::Shop*>(v) != nullptr; });
    WaitFor("the shop", [this] { return Shown("ShowPropBar/CloseButton"); });
    RunFor(0.3);
    Shot("09-shop");
    Click("ShowPropBar/CloseButton");
    WaitFor("the move button after the shop", [this] { return MoveButtonShown(); });

    at = "settings";
    Click("SetupButton");
    // Settings and defeat share LosePanel. HideUIButton tells that these are the settings; the
    // defeat stage below looks for ReviveButton instead.
    WaitFor("the settings panel", [this] { return Shown("LosePanel") && Shown("HideUIButton"); });
    Shot("10-settings");
    HoldAndShot("LosePanel/FightWorldMoneyRow", "10a-money-tip");
    at = "game settings";
    Click("LosePanel/SettingsButton");
    WaitFor("the game's settings", [this] { return Shown("SettingsPanel"); });
    Shot("11-game-settings");
    at = "quit question";
    Click("SettingsPanel/QuitGameButton");
    WaitFor("the quit question", [this] { return Shown("QuitQuestion"); });
    Shot("12-quit");
    Click("QuitQuestion/CancelButton");
    WaitFor("the quit question closing", [this] { return !Shown("QuitQuestion"); });
    Click("SettingsPanel/CloseButton");
    WaitFor("the game's settings closing", [this] { return !Shown("SettingsPanel"); });
    Click("HideUIButton");
    WaitFor("the move button after the settings", [this] { return MoveButtonShown(); });

    at = "reward";
    // An attribute this high lets a single attack beat the enemy, which brings the reward.
    SetFighter(100000, 100000);
    MoveTo("an attack slot", [](SlotValue* v) { return dynamic_cast<Kind::Attack*>(v) != nullptr; });
    WaitFor("the reward panel", [this] { return Shown("Reward0"); });
    RunFor(0.3);
    Shot("13-reward");
    Click("Reward0");
    WaitFor("the next enemy", [this] { return MoveButtonShown(); });

    at = "defeat";
    // With an attribute of 1 the attack does not win the fight, and the enemy's hit ends the run.
    SetFighter(10, 1);
    Script::AttackTimer* countdown = Enemies()->GetEnemy()->enemyStatusBar->attackTimer.Get();
    // The call takes a change, not a value, so this sets the countdown to 1 wherever it stood:
    // from 5 the change is -4, from 1 it is 0.
    Enemies()->AddEnemyAttackTime(1 - countdown->NowTime());
    MoveTo("an attack slot", [](SlotValue* v) { return dynamic_cast<Kind::Attack*>(v) != nullptr; });
    WaitFor("the defeat panel", [this] { return Options()->LoseOpen() && Shown("ReviveButton"); });
    RunFor(0.3);
    Shot("14-lose");

    at = "video";
    Click("ReviveButton");
    WaitFor("the sponsored video", [this] { return Shown(Engine::RewardedVideoOverlay::ObjectName); });
    RunFor(1.0);
    Shot("15-video");
    // Both must be gone: the video closing does not by itself show that the revive has closed the
    // defeat panel.
    WaitFor("the revive", [this] { return !Shown(Engine::RewardedVideoOverlay::ObjectName) && !Shown("LosePanel"); });

    at = "win";
    WaitFor("the move button after the revive", [this] { return MoveButtonShown(); });
    SetFighter(100000, 100000);
    // One enemy falls per round until the win panel shows. The limit of 20 keeps a run that does
    // not end from looping for ever; the wait after the loop then fails it.
    for (int kill = 0; kill < 20 && !Shown("WinPanel"); ++kill) {
      MoveTo("an attack slot", [](SlotValue* v) { return dynamic_cast<Kind::Attack*>(v) != nullptr; });
      // The last enemy may bring the win panel in place of a reward, so either ends the wait.
      WaitFor("a reward or the win", [this] { return Shown("Reward0") || Shown("WinPanel"); });
      if (Shown("WinPanel")) break;
      Click("Reward0");
      WaitFor("the next enemy", [this] { return MoveButtonShown() || Shown("WinPanel"); });
    }
    WaitFor("the win panel", [this] { return Shown("WinPanel"); });
    RunFor(0.5);
    Shot("16-win");

    at = "history";
    Click("WinPanel/ReturnButton");
    WaitFor("the world select after the win",
            [this] { return game_.ActiveScene().Index() == 1 && Shown("HistoryButton"); });
    Click("HistoryButton");
    // Waits for the first run's watch button too, so the picture shows a filled list and not an
    // empty panel.
    WaitFor("the history screen", [this] { return Shown("HistoryPanel") && Shown("Run0/WatchButton"); });
    RunFor(0.3);
    Shot("17-history");
  } catch (const NotReached& e) {
    // Prints the stage and what was missing, then photographs the screen the tour is stuck on. The
    // result is false whatever that shot finds.
    std::printf("screen %s: NOT REACHED: %s\n", at.c_str(), e.what());
    Shot("not-reached");
    return false;
  }
  return problems_ == 0;
}
