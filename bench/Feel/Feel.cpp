// ringfight_feel: the figures a player feels, each printed beside its goal and the floor measured
// in the same run. `make bench` runs it after the micro-benchmarks.
//   waits        in the real window on the real clock (60 Hz steps), picture cache empty and warm,
//                five runs of each interleaved with the floors: process start to the first frame
//                that shows something, to the world select drawn after a skip tap; the tap on a
//                world to the loading screen's prompt; the prompt's tap to the fight's first
//                frame. The floors are an SDL program of the same window, renderer and present
//                that presents once, or draws the pictures of the game's frame at their sizes
//   start-up     process start to the first presented frame, whatever it shows (the game binary)
//   fight frame  in the window through the present, the same seeded, scripted fight every run,
//                the walk and the frames under a clip apart; and offscreen without the present
//   memory       peak RSS through a whole fight with the audio device open, against the floor;
//                RSS as the kernel reports it after 30 minutes of play on the accelerated clock
//                and after 10 minutes on the real clock, against RSS after the first fight
//   enter world  offscreen, frames back to back, no picture cache (leaves out the 60 Hz pacing)
//   save         the whole run record written to the SQLite file and committed
//   at rest      CPU of the fight screen at rest with its music, against an empty 60 Hz loop
//   simulator    game time per second of one core
// The window figures start their own Xvfb; the others need no display. Child modes (--child ...)
// are this program run again, so that each window measurement has a process of its own.
// --waits-only, --start-only, --enter-world-only, --fight-frame-only, --window-only, --save-only
// and --simulator-only run only those figures. Window children keep their rasterised pictures in temporary folders of
// their own, removed after. RINGFIGHT_FEEL_TRACE=1 prints every start-up sample, the memory after each run of the
// session and the frames after each tap of the waits.
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Backend/Sdl/SdlMedia.h"
#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Log.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/Sim/Bot.h"
#include "Tools/Sim/GreedyPolicy.h"
#include "Tools/Sim/Simulation.h"
#include "Tools/Sim/Workers.h"
#include "Tools/TestKit/TestGame.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int64_t SteadyNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Resident memory now, as the kernel counts it (what the allocator holds free included).
long RssKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A line of the table: the figure, what was measured, the goal and the floor.
struct Row {
  std::string figure, measured, goal, floor;
  bool met = true;
};
std::vector<Row> g_rows;
long g_emptyRss = 0;  // peak RSS of the empty window program, kB (read by the start-up figure)

void Report(std::string figure, std::string measured, std::string goal, bool met, std::string floor = "") {
  std::printf("%-58s %-16s %-22s %-20s %s\n", figure.c_str(), measured.c_str(), goal.c_str(), floor.c_str(),
              met ? "ok" : "MISSED");
  std::fflush(stdout);
  g_rows.push_back({std::move(figure), std::move(measured), std::move(goal), std::move(floor), met});
}

std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// ---- Running programs ----

struct Output {
  int status = -1;
  std::string text;
  long peakRssKb = 0;  // the child's high-water resident memory
};

// Runs argv with extra environment, its stdout and stderr captured; t0 is the steady clock just
// before the spawn.
Output Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int64_t* t0 = nullptr) {
  std::string outFile = (fs::temp_directory_path() / ("rf-feel-out-" + std::to_string(getpid()))).string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> envs = env;
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (t0) *t0 = SteadyNanos();
  Output out;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) return out;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage used{};
  wait4(pid, &status, 0, &used);
  out.peakRssKb = used.ru_maxrss;
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(outFile);
  out.text.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(outFile);
  return out;
}

// The number after `key` in text, or -1.
double After(const std::string& text, const std::string& key) {
  auto at = text.find(key);
  if (at == std::string::npos) return -1;
  return std::atof(text.c_str() + at + key.size());
}

// An X server of our own for the window figures, gone when this ends.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n > 0) display_ = ":" + std::to_string(std::atoi(buf));
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// ---- The window build, driven by the greedy player on a clock a step at a time ----

struct WindowGame {
  explicit WindowGame(const std::string& save)
      : assets(RINGFIGHT_ASSET_DIR),
        store(Engine::SqliteKeyValueStore::Open(save)),
        media(Engine::SdlMedia::AudioStart::Later),
        game(assets, *store, media) {
    game.SetRewardedVideo(std::make_unique<Engine::RewardedVideoLocalProvider>(game));
    Scenes::RegisterAll(game);
    game.LoadScene(0);
    platform.SetClock([this] { return clock; });
  }
  // The audio device opens with the window, as the game opens it after its first frame: its
  // thread, buffers and the decoded music count in the memory and CPU figures.
  bool Open() {
    if (!platform.Open("Ring Fight")) return false;
    media.OpenAudio();
    return true;
  }
  // One rule step, drawn and presented when the frame changed, as the window loop does it.
  void Step() {
    clock += Engine::FixedStepLoop::kStep;
    platform.Tick(game);
  }

  Engine::SdlPlatform platform;  // first: SDL outlives the game's textures
  Engine::AssetStore assets;
  std::unique_ptr<Engine::SqliteKeyValueStore> store;
  Engine::SdlMedia media;
  Engine::Game game;
  double clock = 0;
};

// A new empty folder under the temporary folder.
std::string TempFolder(const char* name) {
  static int made = 0;
  fs::path p = fs::temp_directory_path() /
               (std::string("rf-feel-") + name + "-" + std::to_string(getpid()) + "-" + std::to_string(made++));
  std::error_code ec;
  fs::remove_all(p, ec);
  fs::create_directories(p, ec);
  return p.string();
}

std::string TempSave(const char* name) {
  fs::path p =
      fs::temp_directory_path() / (std::string("rf-feel-") + name + "-" + std::to_string(getpid()) + ".sqlite3");
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
  return p.string();
}

int ChildFight() {
  std::string save = TempSave("fight");
  {
    WindowGame w(save);
    if (!w.Open()) return 1;
    Tools::Sim::GreedyPolicy policy;
    Tools::Sim::Bot bot(w.game, policy, 1, {}, [&w] { w.Step(); });
    Tools::Sim::RunResult run = bot.PlayRun(1, false);
    std::printf("fight frames %llu stuck %d\npeak rss %ld kB\n", static_cast<unsigned long long>(run.frames), run.stuck,
                PeakRssKb());
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return 0;
}

// 30 minutes of play on the accelerated clock, banking and buying equipment between the runs.
// campaign: on through the worlds as they unlock (the content on screen changes world by world);
// otherwise world 1 again and again, the content of the first fight, so that what the memory
// does over the session is growth and not another world's pictures.
int ChildLongSession(double gameSeconds, bool campaign) {
  std::string save = TempSave("session");
  {
    WindowGame w(save);
    if (!w.Open()) return 1;
    // The memory is read at the same point of every lap: the loading screen's first frames, once
    // the fight before has been given back, whatever that fight showed.
    std::vector<long> settled;
    int lastScene = -1;
    auto host = [&] {
      w.Step();
      const int scene = w.game.ActiveScene().Index();
      if (scene == 2 && lastScene != 2) settled.push_back(RssKb());
      lastScene = scene;
    };
    Tools::Sim::GreedyPolicy policy;
    Tools::Sim::Bot bot(w.game, policy, 7, {}, host);
    bot.nextWorldOffered = campaign;
    // A coin in the bank: the player looks at the equipment screen before the first run too, as
    // on every later lap, so that the first lap takes the same way as the others.
    Script::KeepFileMgr::Of(w.game).SetWorldMoney(1);
    long first = -1;
    int runs = 0;
    while (bot.Frames() * Engine::FixedStepLoop::kStep < gameSeconds) {
      const int world = campaign ? std::max(1, Script::KeepFileMgr::Of(w.game).GetNowMaxWorld()) : 1;
      Tools::Sim::RunResult run = bot.PlayRun(world, true);
      ++runs;
      if (run.stuck) {
        std::printf("stuck after %d runs: %s\n", runs, run.cause.c_str());
        return 1;
      }
      if (first < 0) first = RssKb();
      if (std::getenv("RINGFIGHT_FEEL_TRACE"))
        std::fprintf(
            stderr,
            "run %d world %d won %d t=%.0f rss %ld kB, on the loading screen before it %ld kB, heap in use %zu kB\n",
            runs, run.world, run.won, bot.Frames() * Engine::FixedStepLoop::kStep, RssKb(),
            settled.empty() ? 0L : settled.back(), mallinfo2().uordblks / 1024);
    }
    const long end = RssKb();
    bot.EnterFight(campaign ? std::max(1, Script::KeepFileMgr::Of(w.game).GetNowMaxWorld())
                            : 1);  // one more loading screen
    if (settled.size() < 3) return 1;
    std::printf("runs %d game seconds %.0f\nrss after first fight %ld kB\nrss at end %ld kB\n", runs,
                bot.Frames() * Engine::FixedStepLoop::kStep, first, end);
    std::printf("settled after first fight %ld kB\nsettled at end %ld kB\n", settled[1], settled.back());
    if (settled.size() > 4) {
      auto [low, high] = std::minmax_element(settled.begin() + 3, settled.end());
      std::printf("settled spread from the third fight %ld kB\n", *high - *low);
    }
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return 0;
}

// Play in the window on the real clock for `seconds`: the window's own loop (a tick, then a
// wait for the next 60 Hz step), the bot's taps between ticks. Memory read as the session does.
int ChildRealTimeSession(double seconds) {
  std::string save = TempSave("realtime");
  {
    WindowGame w(save);
    if (!w.Open()) return 1;
    w.platform.SetClock({});
    std::vector<long> settled;
    int lastScene = -1;
    auto host = [&] {
      w.platform.WaitForNextTick();
      w.platform.Tick(w.game);
      const int scene = w.game.ActiveScene().Index();
      if (scene == 2 && lastScene != 2) settled.push_back(RssKb());
      lastScene = scene;
    };
    Tools::Sim::GreedyPolicy policy;
    Tools::Sim::Bot bot(w.game, policy, 11, {}, host);
    Script::KeepFileMgr::Of(w.game).SetWorldMoney(1);
    const auto t0 = Clock::now();
    int runs = 0;
    while (Seconds(Clock::now() - t0) < seconds) {
      Tools::Sim::RunResult run = bot.PlayRun(1, true);
      ++runs;
      if (run.stuck) {
        std::printf("stuck after %d runs: %s\n", runs, run.cause.c_str());
        return 1;
      }
    }
    bot.EnterFight(1);
    if (settled.size() < 3) return 1;
    std::printf("runs %d wall seconds %.0f\nsettled after first fight %ld kB\nsettled at end %ld kB\n", runs,
                Seconds(Clock::now() - t0), settled[1], settled.back());
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return 0;
}

// The fight frame in the window, through the present: the same scripted fight every run (the
// game's generator and the player's seeded, the videos paid at once), a step at a time on a
// clock of its own. Each step that presented is timed whole (rules, walk, draw, present); the
// walk (the draw list) is timed again apart after it. Frames with a clip over the fight (the
// upgrade video, a sponsored clip) are counted apart from the plain fight's.
int ChildFightFrames() {
  std::string save = TempSave("fightframes");
  {
    WindowGame w(save);
    if (!w.Open()) return 1;
    w.game.Rand().Seed(1);
    // Videos pay at once, on the game's frames rather than the wall clock.
    auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(w.game);
    ads->autoScript = Engine::RewardedVideoScriptedProvider::Auto::Reward;
    w.game.SetRewardedVideo(std::move(ads));
    std::vector<double> plain, clip, walk;
    Engine::DrawList list;
    int64_t presented = w.platform.PresentedFrames();
    auto host = [&] {
      const auto t0 = Clock::now();
      w.Step();
      const double took = Seconds(Clock::now() - t0);
      if (w.platform.PresentedFrames() == presented || w.game.ActiveScene().Index() != 3) {
        presented = w.platform.PresentedFrames();
        return;
      }
      presented = w.platform.PresentedFrames();
      const auto t1 = Clock::now();
      w.game.BuildDrawList(list);
      walk.push_back(Seconds(Clock::now() - t1));
      const bool overlay = std::any_of(list.begin(), list.end(), [](const Engine::DrawCommand& c) {
        return c.kind == Engine::DrawCommand::Kind::ClipFrame;
      });
      (overlay ? clip : plain).push_back(took);
    };
    Tools::Sim::GreedyPolicy policy;
    Tools::Sim::Bot bot(w.game, policy, 5, {}, host);
    Tools::Sim::RunResult run = bot.PlayRun(1, false);
    auto stats = [](std::vector<double> v, const char* name) {
      std::sort(v.begin(), v.end());
      double sum = 0;
      for (double x : v) sum += x;
      std::printf("%s frames %zu mean %.4f p95 %.4f max %.4f\n", name, v.size(), v.empty() ? 0 : 1e3 * sum / v.size(),
                  v.empty() ? 0 : 1e3 * v[v.size() * 95 / 100], v.empty() ? 0 : 1e3 * v.back());
    };
    stats(plain, "plain");
    stats(clip, "clip");
    stats(walk, "walk");
    std::printf("steps %llu\n", static_cast<unsigned long long>(run.frames));
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return 0;
}

int ChildAtRest() {
  std::string save = TempSave("rest");
  {
    WindowGame w(save);
    if (!w.Open()) return 1;
    Tools::Sim::GreedyPolicy policy;
    Tools::Sim::Bot bot(w.game, policy, 3, {}, [&w] { w.Step(); });
    if (!bot.EnterFight(1)) return 1;
    // The fight screen waits for the move button; the window loop on the real clock from here.
    w.platform.SetClock({});
    // The window's own loop for a while of wall time (at rest it sleeps through steps, so a
    // count of turns would not say how long it ran).
    auto runFor = [&w](double seconds) {
      const auto end = Clock::now() + std::chrono::duration<double>(seconds);
      while (Clock::now() < end && w.platform.Tick(w.game)) w.platform.WaitForNextTick();
    };
    runFor(0.5);  // settles: the last slides and fades
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    runFor(10);
    const double wall = Seconds(Clock::now() - t0);
    std::printf("at rest cpu %.4f s over %.3f s wall\ncpu percent %.3f\n", CpuSeconds() - cpu0, wall,
                100.0 * (CpuSeconds() - cpu0) / wall);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return 0;
}

std::vector<std::string> WindowEnv(const std::string& display);

// ---- What a player waits for, in the real window on the real clock (60 Hz steps) ----

// Whether the frame on screen shows something: a pixel brighter than near-black. Read after the
// present, so it adds nothing to the time of the frame it looks at.
bool FrameShowsSomething(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
  for (Uint32 p : pixels)
    if (((p >> 16) & 0xFF) > 40 || ((p >> 8) & 0xFF) > 40 || (p & 0xFF) > 40) return true;
  return false;
}

// The pictures of a draw list as the floor program takes them: WxH@X,Y in output pixels.
std::vector<std::string> PictureSizes(const Engine::DrawList& list) {
  std::vector<std::string> out;
  for (const Engine::DrawCommand& c : list) {
    if (c.kind == Engine::DrawCommand::Kind::Solid) continue;
    const int w = static_cast<int>(std::lround(c.rect.w)), h = static_cast<int>(std::lround(c.rect.h));
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) continue;
    out.push_back(std::to_string(w) + "x" + std::to_string(h) + "@" + std::to_string(std::lround(c.rect.x)) + "," +
                  std::to_string(std::lround(c.rect.y)));
  }
  return out;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

// The game as App/main.cpp starts it (save, pictures from $RINGFIGHT_CACHE, the audio device
// opened after the first present), its loop the window's own: a tick, then a wait for the next
// 60 Hz step or event. The player's taps come mid-frame, 8 ms after a tick: the opening is
// skipped as soon as it shows, world 1 is entered once the select screen is drawn, and the prompt
// is tapped once it is on screen. Prints the steady clock at each of these presents.
int ChildJourney() {
  const int64_t started = SteadyNanos();
  std::string save = TempSave("journey");
  int rc = 1;
  {
    Engine::SdlPlatform platform;
    if (!platform.Open("Ring Fight")) return 1;
    Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
    auto store = Engine::SqliteKeyValueStore::Open(save);
    Engine::SdlMedia media(Engine::SdlMedia::AudioStart::Later);
    Engine::Game game(assets, *store, media);
    game.SetRewardedVideo(std::make_unique<Engine::RewardedVideoLocalProvider>(game));
    Scenes::RegisterAll(game);
    game.LoadScene(0);
    enum { Opening, Skipped, Entered, Prompted } phase = Opening;
    const bool trace = std::getenv("RINGFIGHT_FEEL_TRACE") != nullptr;
    int64_t tapped = 0, lastPresent = 0;
    double tappedCpu = 0;
    int64_t presented = 0;
    Engine::DrawList list;
    auto tapAt = [&](Engine::Vec2 at) {
      struct timespec mid {
        0, 8000000
      };
      nanosleep(&mid, nullptr);
      tapped = SteadyNanos();
      tappedCpu = CpuSeconds();
      game.QueuePointer(Engine::PointerPhase::Pressed, at);
      game.QueuePointer(Engine::PointerPhase::Released, at);
    };
    for (int tick = 0; tick < 60 * 30; ++tick) {
      if (!platform.Tick(game)) break;
      if (trace && (phase == Entered || phase == Prompted)) {
        auto* loading = game.ActiveScene().FindComponent<Script::SceneLoad::LoadingScreen>();
        std::fprintf(stderr, "  +%.1f ms (cpu %.1f ms) scene %d presented %lld %s\n",
                     static_cast<double>(SteadyNanos() - tapped) / 1e6, 1e3 * (CpuSeconds() - tappedCpu),
                     game.ActiveScene().Index(), static_cast<long long>(platform.PresentedFrames()),
                     loading && loading->loadingText ? loading->loadingText->text.c_str() : "");
      }
      if (platform.PresentedFrames() != presented) {
        presented = platform.PresentedFrames();
        lastPresent = SteadyNanos();
        if (presented == 1) {
          std::printf("first present %lld\n", static_cast<long long>(lastPresent - started));
          media.OpenAudio();
        }
        Engine::Scene& scene = game.ActiveScene();
        if (phase == Opening && FrameShowsSomething(platform.Renderer())) {
          std::printf("first shown %lld ns after the start, present %lld\n", static_cast<long long>(lastPresent),
                      static_cast<long long>(presented));
          game.BuildDrawList(list);
          std::printf("sizes shown %s\n", Joined(PictureSizes(list)).c_str());
          if (Engine::SceneObject* clip = scene.FindDeep("StartMove"); clip && clip->ActiveInHierarchy())
            tapAt(game.WindowRectOf(*clip).Center());
          phase = Skipped;
        } else if (phase == Skipped && scene.Index() == 1) {
          Engine::SceneObject* clip = scene.FindDeep("StartMove");
          Engine::SceneObject* enter = scene.FindDeep("EnterButton");
          if ((!clip || !clip->ActiveInHierarchy()) && enter && enter->ActiveInHierarchy() &&
              game.HitTest(game.WindowRectOf(*enter).Center()) == enter) {
            std::printf("select drawn %lld\n", static_cast<long long>(lastPresent));
            game.BuildDrawList(list);
            std::printf("sizes select %s\n", Joined(PictureSizes(list)).c_str());
            tapAt(game.WindowRectOf(*enter).Center());
            phase = Entered;
          }
        } else if (phase == Entered) {
          auto* loading = scene.FindComponent<Script::SceneLoad::LoadingScreen>();
          if (loading && loading->loadingText &&
              loading->loadingText->text == Script::SceneLoad::LoadingScreen::TapPrompt) {
            std::printf("prompt after %lld ns\n", static_cast<long long>(lastPresent - tapped));
            tapAt({270, 480});
            phase = Prompted;
          }
        } else if (phase == Prompted && scene.Index() == 3) {
          std::printf("fight after %lld ns\n", static_cast<long long>(lastPresent - tapped));
          game.BuildDrawList(list);
          std::printf("sizes fight %s\n", Joined(PictureSizes(list)).c_str());
          rc = 0;
          break;
        }
      }
      platform.WaitForNextTick();
    }
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return rc;
}

// The text after `key` up to the end of its line.
std::string LineAfter(const std::string& text, const std::string& key) {
  auto at = text.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  return text.substr(at, text.find('\n', at) - at);
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < s.size()) {
    size_t end = s.find(' ', at);
    if (end == std::string::npos) end = s.size();
    if (end > at) out.push_back(s.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The four waits, cache empty and warm, each run interleaved with the floor programs: the
// empty window presenting once, and the same window drawing the pictures of the frame the game
// presents at that moment, at their sizes and places.
void Waits(const std::string& display, const std::string& self) {
  const std::vector<std::string> env = WindowEnv(display);
  const std::string empty = (fs::canonical("/proc/self/exe").parent_path() / "ringfight_empty_window").string();
  const std::string warmCache = TempFolder("wait-cache");
  struct Journey {
    double shown = -1, select = -1, prompt = -1, fight = -1;
    std::vector<std::string> sizesShown, sizesSelect, sizesFight;
  };
  auto journey = [&](const std::string& cache) {
    std::vector<std::string> jenv = env;
    jenv.push_back("RINGFIGHT_CACHE=" + cache);
    int64_t t0 = 0;
    Output o = Spawn({self, "--child", "journey"}, jenv, &t0);
    Journey j;
    if (o.status != 0) {
      std::printf("  (journey failed: %s)\n", o.text.substr(0, 400).c_str());
      return j;
    }
    j.shown = (After(o.text, "first shown ") - static_cast<double>(t0)) / 1e6;
    j.select = (After(o.text, "select drawn ") - static_cast<double>(t0)) / 1e6;
    j.prompt = After(o.text, "prompt after ") / 1e6;
    j.fight = After(o.text, "fight after ") / 1e6;
    j.sizesShown = Words(LineAfter(o.text, "sizes shown "));
    j.sizesSelect = Words(LineAfter(o.text, "sizes select "));
    j.sizesFight = Words(LineAfter(o.text, "sizes fight "));
    return j;
  };
  // The floor program: ms from its spawn to its present, and from its open window to its present.
  auto floor = [&](const std::vector<std::string>& sizes, double* drawn = nullptr) {
    std::vector<std::string> argv{empty};
    argv.insert(argv.end(), sizes.begin(), sizes.end());
    int64_t t0 = 0;
    Output e = Spawn(argv, env, &t0);
    const double at = After(e.text, "presented steady clock ");
    if (drawn) *drawn = After(e.text, "from the open window to the present ");
    return e.status == 0 && at > 0 ? (at - static_cast<double>(t0)) / 1e6 : -1;
  };
  const Journey first = journey(warmCache);  // fills the picture cache, tells the pictures' sizes
  std::vector<double> cold[4], warm[4], emptyStart, shownFloor, selectFloor, fightFloor;
  for (int i = 0; i < 5; ++i) {
    emptyStart.push_back(floor({}));
    const std::string fresh = TempFolder("wait-cold");
    Journey c = journey(fresh);
    std::error_code ec;
    fs::remove_all(fresh, ec);
    shownFloor.push_back(floor(first.sizesShown));
    Journey w = journey(warmCache);
    selectFloor.push_back(floor(first.sizesSelect));
    double drawn = -1;
    floor(first.sizesFight, &drawn);
    fightFloor.push_back(drawn);
    const double* cv[4] = {&c.shown, &c.select, &c.prompt, &c.fight};
    const double* wv[4] = {&w.shown, &w.select, &w.prompt, &w.fight};
    for (int k = 0; k < 4; ++k) {
      if (*cv[k] > 0) cold[k].push_back(*cv[k]);
      if (*wv[k] > 0) warm[k].push_back(*wv[k]);
    }
  }
  std::error_code ec;
  fs::remove_all(warmCache, ec);
  const double es = Median(emptyStart), fs1 = Median(shownFloor), fsel = Median(selectFloor);
  const double fpics = Median(fightFloor), frame = 1000.0 / 60;
  const std::string n = " (median of " + std::to_string(warm[0].size()) + ")";
  Report("start to the first frame that shows something, warm" + n, Fmt("%.1f ms", Median(warm[0])),
         "<= 1.5x floor (" + Fmt("%.1f", 1.5 * es) + ")", Median(warm[0]) <= 1.5 * es,
         Fmt("empty SDL %.1f ms", es) + Fmt(", with its pictures %.1f", fs1));
  Report("  the same, picture cache empty", Fmt("%.1f ms", Median(cold[0])), "-", !cold[0].empty(),
         Fmt("%.1fx the empty floor", es > 0 ? Median(cold[0]) / es : 0));
  Report("start to the world select drawn after a skip tap, warm" + n, Fmt("%.1f ms", Median(warm[1])),
         "<= 1.5x floor (" + Fmt("%.1f", 1.5 * fsel) + ")", Median(warm[1]) <= 1.5 * fsel,
         Fmt("SDL with its pictures %.1f ms", fsel));
  Report("  the same, picture cache empty", Fmt("%.1f ms", Median(cold[1])),
         "<= 1.5x floor (" + Fmt("%.1f", 1.5 * fsel) + ")", Median(cold[1]) <= 1.5 * fsel,
         Fmt("SDL with its pictures %.1f ms", fsel));
  Report("tap on a world to the loading screen's prompt, warm" + n, Fmt("%.1f ms", Median(warm[2])), "<= 50 ms",
         !warm[2].empty() && Median(warm[2]) <= 50, Fmt("fight's pictures drawn %.1f ms", fpics));
  Report("  the same, picture cache empty", Fmt("%.1f ms", Median(cold[2])), "<= 150 ms",
         !cold[2].empty() && Median(cold[2]) <= 150, Fmt("fight's pictures drawn %.1f ms", fpics));
  Report("tap on the prompt to the fight's first frame, warm" + n, Fmt("%.1f ms", Median(warm[3])),
         "<= one frame (" + Fmt("%.1f", frame) + " ms)", !warm[3].empty() && Median(warm[3]) <= frame,
         Fmt("one 60 Hz frame %.1f ms", frame));
  Report("  the same, picture cache empty", Fmt("%.1f ms", Median(cold[3])), "-", !cold[3].empty(),
         Fmt("one 60 Hz frame %.1f ms", frame));
}

// ---- Figures that need no display ----

// A whole run of world 1 by the greedy player, every frame of the fight timed as the window makes
// it: the rule step, the draw list, and the software render when the frame differs from the one
// before. The marker walks, the fighter and the enemy attack, and the upgrade, reward and shop
// panels open on the way. The first fight frame is drawn by a renderer that has not drawn the
// fight yet (cold); the rest are warm.
void FightFrames() {
  TestGame t;
  t.game.GetViewport().width = 540;
  t.game.GetViewport().height = 960;
  auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(t.game);
  ads->autoScript = Engine::RewardedVideoScriptedProvider::Auto::Reward;
  t.game.SetRewardedVideo(std::move(ads));
  Scenes::RegisterAll(t.game);
  Script::KeepFileMgr::Of(t.game).IsReadFile = false;
  t.game.Rand().Seed(1);  // the same fight every run
  t.game.LoadScene(0);
  Engine::DrawList list, shown;
  std::vector<double> warm;
  double cold = -1;
  Engine::OffscreenRenderer r(t.assets, 540, 960);
  auto host = [&] {
    const bool fight = t.game.ActiveScene().Index() == 3;
    auto t0 = Clock::now();
    t.game.Frame(Engine::FixedStepLoop::kStep);
    t.game.BuildDrawList(list);
    if (list == shown) return;
    r.Render(list);
    std::swap(list, shown);
    const double took = Seconds(Clock::now() - t0);
    if (!fight || t.game.ActiveScene().Index() != 3) return;
    if (cold < 0)
      cold = took;
    else
      warm.push_back(took);
  };
  Tools::Sim::GreedyPolicy policy;
  Tools::Sim::Bot bot(t.game, policy, 5, {}, host);
  bot.PlayRun(1, false);
  double sum = 0;
  for (double w : warm) sum += w;
  std::sort(warm.begin(), warm.end());
  const double mean = warm.empty() ? 0 : sum / static_cast<double>(warm.size());
  const double p95 = warm.empty() ? 0 : warm[warm.size() * 95 / 100];
  Report("fight frame offscreen, no present, first one (cold renderer)", Fmt("%.2f ms", cold * 1e3), "-", true);
  Report("fight frame offscreen, no present, warm: mean of " + std::to_string(warm.size()) + " drawn frames",
         Fmt("%.3f ms", mean * 1e3), "<= 2 ms", mean <= 0.002);
  Report("  offscreen, no present: 95th percentile", Fmt("%.3f ms", p95 * 1e3), "<= 2 ms", p95 <= 0.002);
  Report("  offscreen, no present: slowest", Fmt("%.3f ms", warm.empty() ? 0 : warm.back() * 1e3), "-", true);
}

void EnterWorld() {
  std::vector<double> times;
  for (int attempt = 0; attempt < 5; ++attempt) {
    TestGame t;
    t.game.GetViewport().width = 540;
    t.game.GetViewport().height = 960;
    auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(t.game);
    t.game.SetRewardedVideo(std::move(ads));
    Scenes::RegisterAll(t.game);
    Script::KeepFileMgr::Of(t.game).IsReadFile = false;
    t.game.LoadScene(0);
    Engine::OffscreenRenderer r(t.assets, 540, 960);
    t.game.SetDrawPreparer([&r](const Engine::DrawCommand& c) { r.Prepare(c); });
    Engine::DrawList list, shown;
    auto frame = [&] {
      t.game.Frame(Engine::FixedStepLoop::kStep);
      t.game.BuildDrawList(list);
      if (list != shown) {  // drawn only when it changed, as the window does
        r.Render(list);
        std::swap(list, shown);
      }
    };
    // To the world select with its panel shown; the opening clip skipped.
    for (int i = 0; i < 600; ++i) {
      Engine::SceneObject* enter = t.runner.Find("EnterButton");
      if (t.game.ActiveScene().Index() == 1 && enter && enter->ActiveInHierarchy() &&
          t.game.HitTest(t.game.WindowRectOf(*enter).Center()) == enter)
        break;
      if (Engine::SceneObject* clip = t.runner.Find("StartMove"); clip && clip->ActiveInHierarchy())
        t.game.QueuePointer(Engine::PointerPhase::Pressed, {270, 480}),
            t.game.QueuePointer(Engine::PointerPhase::Released, {270, 480});
      frame();
    }
    Engine::SceneObject* enter = t.runner.Find("EnterButton");
    if (!enter) return;
    const auto t0 = Clock::now();
    t.game.QueuePointer(Engine::PointerPhase::Pressed, t.game.WindowRectOf(*enter).Center());
    t.game.QueuePointer(Engine::PointerPhase::Released, t.game.WindowRectOf(*enter).Center());
    int frames = 0;
    for (; frames < 2000 && t.game.ActiveScene().Index() != 3; ++frames) {
      if (auto* loading = t.game.ActiveScene().FindComponent<Script::SceneLoad::LoadingScreen>();
          loading && loading->loadingText && loading->loadingText->text == Script::SceneLoad::LoadingScreen::TapPrompt)
        t.game.QueuePointer(Engine::PointerPhase::Pressed, {270, 480}),
            t.game.QueuePointer(Engine::PointerPhase::Released, {270, 480});
      frame();
    }
    frame();  // the fight's first frame, drawn
    times.push_back(Seconds(Clock::now() - t0));
    if (attempt == 0) std::printf("  (enter world: %d frames from the tap to the fight)\n", frames + 1);
  }
  const double m = Median(times);
  Report("tap on a world to the fight's first frame, offscreen, frames back to back, no cache (median of 5)",
         Fmt("%.1f ms", m * 1e3), "<= 150 ms", m <= 0.150);
}

// The run record as a level's start writes it: world, level, money, attribute, run money, enemy
// attack, the 16 slot levels and the prop slots with their list lengths (30 keys), committed as
// the frame ends. In the game a rest follows within seconds (the player's turn), where the -wal
// is folded into the file: `rest` does that between records, untimed, and times it apart.
struct RecordTimes {
  double commit = 0;  // seconds per record, write and commit
  double fold = 0;    // seconds per folding at rest (0 without rest)
  int keys = 0;
};

RecordTimes TimeRunRecord(bool rest) {
  std::string save = TempSave("record");
  RecordTimes out;
  {
    auto store = Engine::SqliteKeyValueStore::Open(save);
    Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
    Engine::HeadlessMedia media;
    Engine::Game game(assets, *store, media);
    auto write = [&](int v) {
      using Script::KeepFileMgr;
      KeepFileMgr::Of(game).SetWorld(1);
      KeepFileMgr::Of(game).SetLevel(v % 8);
      KeepFileMgr::Of(game).SetMoney(100 + v);
      KeepFileMgr::Of(game).SetAttribute(50 + v);
      KeepFileMgr::Of(game).SetFightWorldMoney(v);
      KeepFileMgr::Of(game).SetEnemyAttack(7 + v % 3);
      KeepFileMgr::Of(game).SetSlotValueGrade(std::vector<int>(16, v % 4));
      KeepFileMgr::Of(game).SetPropList({v % 5, 1, 2, 0, 0, 0});
      store->CommitFrame();
    };
    write(0);
    out.keys = 6 + 17 + 7;
    const int n = 3000;
    double committing = 0, folding = 0;
    int folds = 0;
    for (int i = 1; i <= n; ++i) {
      const auto t0 = Clock::now();
      write(i);
      committing += Seconds(Clock::now() - t0);
      if (!rest) continue;
      const bool due = store->WalPages() >= Engine::SqliteKeyValueStore::kUpkeepPages;
      const auto t1 = Clock::now();
      store->Upkeep();
      if (due) {
        folding += Seconds(Clock::now() - t1);
        ++folds;
      }
    }
    out.commit = committing / n;
    out.fold = folds > 0 ? folding / folds : 0;
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return out;
}

// The floor: bare SQLite (WAL, synchronous NORMAL, its own folding every 1000 pages), the same 30
// keys upserted by one prepared statement in one transaction.
double BareSqliteRecord() {
  std::string save = TempSave("bare");
  sqlite3* db = nullptr;
  double per = -1;
  if (sqlite3_open(save.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *upsert = nullptr, *begin = nullptr, *commit = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    std::vector<std::string> keys;
    for (int k = 0; k < 30; ++k) keys.push_back("RunRecordKey" + std::to_string(k));
    auto write = [&](int v) {
      sqlite3_step(begin);
      sqlite3_reset(begin);
      for (int k = 0; k < 30; ++k) {
        sqlite3_bind_text(upsert, 1, keys[k].c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, v + k);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
      }
      sqlite3_step(commit);
      sqlite3_reset(commit);
    };
    write(0);
    const int n = 3000;
    const auto t0 = Clock::now();
    for (int i = 1; i <= n; ++i) write(i);
    per = Seconds(Clock::now() - t0) / n;
    for (sqlite3_stmt* st : {upsert, begin, commit}) sqlite3_finalize(st);
  }
  sqlite3_close(db);
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  return per;
}

void RunRecord() {
  const double bare = BareSqliteRecord();
  const RecordTimes rested = TimeRunRecord(true), backToBack = TimeRunRecord(false);
  Report("run record (" + std::to_string(rested.keys) + " keys) written to SQLite, committed",
         Fmt("%.1f us", rested.commit * 1e6), "<= 150 us", rested.commit <= 150e-6,
         Fmt("bare SQLite %.1f us", bare * 1e6));
  Report("  the -wal folded into the file at the rest after it, each time", Fmt("%.1f us", rested.fold * 1e6), "-",
         true, "(from " + std::to_string(Engine::SqliteKeyValueStore::kUpkeepPages) + " pages)");
  Report("  the same back to back, no rest between (folded at a commit)", Fmt("%.1f us", backToBack.commit * 1e6), "-",
         true, "(every " + std::to_string(Engine::SqliteKeyValueStore::kCheckpointPages) + " pages)");
}

void Simulator() {
  Tools::Sim::SimOptions options;
  options.runs = 1000;
  options.seed = 1;
  Tools::Sim::Simulation sim(options);
  const auto t0 = Clock::now();
  auto runs = Tools::Sim::Workers::PlayAll(sim, options.runs, 1);
  const double wall = Seconds(Clock::now() - t0);
  double game = 0;
  for (auto& r : runs) game += r.GameSeconds();
  Report("simulator, world 1, 1000 runs on one core: game time / wall", Fmt("%.0fx", game / wall), ">= 40000x",
         game / wall >= 40000, Fmt("%.0f s of play", game) + Fmt(" in %.2f s", wall));
}

// ---- The window figures, each in a child process ----

std::vector<std::string> WindowEnv(const std::string& display) {
  return {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
}

// Start-up, the game and the floor in turns. The game's first start fills its picture cache and
// is not counted; the median of ten warm starts follows, then a few starts on an empty cache
// (each a fresh folder): the first start after an install or an update of the pictures.
void StartUp(const std::string& display) {
  const std::vector<std::string> env = WindowEnv(display);
  const std::string empty = (fs::canonical("/proc/self/exe").parent_path() / "ringfight_empty_window").string();
  const std::string game = RINGFIGHT_BINARY;
  const std::string save = TempSave("start");
  const std::string cache = TempFolder("start-cache");
  const bool trace = std::getenv("RINGFIGHT_FEEL_TRACE") != nullptr;
  // The steady clock from the spawn to the first present, in ms; -1 when it did not start.
  auto start = [&](const std::string& pictures, double* own = nullptr) {
    std::vector<std::string> genv = env;
    genv.push_back("RINGFIGHT_SAVE=" + save);
    genv.push_back("RINGFIGHT_CACHE=" + pictures);
    int64_t t0 = 0;
    Output g = Spawn({game, "--frames", "1"}, genv, &t0);
    const double at = After(g.text, "steady clock ");
    if (own) *own = After(g.text, "presented after ");
    return g.status == 0 && at > 0 ? (at - static_cast<double>(t0)) / 1e6 : -1;
  };
  std::vector<double> gameStart, emptyStart, coldStart;
  for (int i = 0; i < 11; ++i) {
    int64_t t0 = 0;
    Output e = Spawn({empty}, env, &t0);
    double at = After(e.text, "presented steady clock ");
    if (e.status == 0 && at > 0 && i > 0) emptyStart.push_back((at - static_cast<double>(t0)) / 1e6);
    g_emptyRss = std::max(g_emptyRss, static_cast<long>(After(e.text, "peak rss ")));
    double own = 0;
    const double took = start(cache, &own);
    if (took > 0 && i > 0) gameStart.push_back(took);
    if (trace)
      std::fprintf(stderr, "start %d: empty %.1f ms, game %.1f ms (its own count: %.1f ms)\n", i,
                   emptyStart.empty() ? 0 : emptyStart.back(), took, own);
  }
  for (int i = 0; i < 5; ++i) {
    const std::string fresh = TempFolder("cold-cache");
    double own = 0;
    const double took = start(fresh, &own);
    if (took > 0) coldStart.push_back(took);
    if (trace) std::fprintf(stderr, "cold start %d: game %.1f ms (its own count: %.1f ms)\n", i, took, own);
    std::error_code ec;
    fs::remove_all(fresh, ec);
  }
  std::error_code ec;
  fs::remove_all(cache, ec);
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  const double gs = Median(gameStart), es = Median(emptyStart), cs = Median(coldStart);
  Report("start to first presented frame, whatever it shows (median of 10)", Fmt("%.1f ms", gs),
         "<= 1.5x floor (" + Fmt("%.1f", 1.5 * es) + ")", es > 0 && gs <= 1.5 * es, Fmt("empty SDL %.1f ms", es));
  Report("  the same on an empty picture cache (median of 5)", Fmt("%.1f ms", cs), "-", cs > 0,
         Fmt("%.1fx the floor", es > 0 ? cs / es : 0));
}

void WindowFigures(const std::string& self) {
  Xvfb x;
  if (x.Display().empty()) {
    Report("window figures", "no Xvfb", "-", false);
    return;
  }
  Waits(x.Display(), self);
  StartUp(x.Display());
  {
    std::vector<std::string> fenv = WindowEnv(x.Display());
    fenv.push_back("RINGFIGHT_CACHE=");
    std::vector<double> means, p95s, clipMeans, walks;
    std::string steps;
    bool same = true;
    for (int i = 0; i < 3; ++i) {
      Output f = Spawn({self, "--child", "fightframes"}, fenv);
      if (f.status != 0) continue;
      const std::string plainLine = LineAfter(f.text, "plain frames ");
      means.push_back(After(plainLine, "mean "));
      p95s.push_back(After(plainLine, "p95 "));
      clipMeans.push_back(After(LineAfter(f.text, "clip frames "), "mean "));
      walks.push_back(After(LineAfter(f.text, "walk frames "), "mean "));
      // The fight's own frames; the steps before it vary by one or two with the loading screen,
      // which works to the real clock.
      const std::string clipLine = LineAfter(f.text, "clip frames ");
      const std::string s = plainLine.substr(0, plainLine.find(' ')) + "+" + clipLine.substr(0, clipLine.find(' '));
      if (!steps.empty() && s != steps) same = false;
      steps = s;
    }
    Report("fight frame in the window through the present, seeded fight (median of 3 runs): mean",
           Fmt("%.3f ms", Median(means)), "<= 2 ms", !means.empty() && Median(means) <= 2,
           "fight frames " + steps + (same ? ", same every run" : ", DIFFERED"));
    Report("  95th percentile", Fmt("%.3f ms", Median(p95s)), "<= 2 ms", !p95s.empty() && Median(p95s) <= 2);
    Report("  the walk alone (the draw list), mean", Fmt("%.3f ms", Median(walks)), "-", !walks.empty());
    Report("  frames with a clip over the fight, mean", Fmt("%.3f ms", Median(clipMeans)), "-", !clipMeans.empty());
  }
  // The window children keep their rasterised pictures in a folder of their own, not the user's.
  const std::string cache = TempFolder("cache");
  std::vector<std::string> env = WindowEnv(x.Display());
  env.push_back("RINGFIGHT_CACHE=" + cache);
  // Fights differ (how long they last, which panels open): the median of several, and the highest.
  std::vector<double> fights;
  bool fought = true;
  for (int i = 0; i < 5; ++i) {
    Output f = Spawn({self, "--child", "fight"}, env);
    const double rss = After(f.text, "peak rss ");
    fought = fought && f.status == 0 && rss > 0;
    if (rss > 0) fights.push_back(rss);
  }
  const double fightRss = Median(fights);
  const double highest = fights.empty() ? 0 : *std::max_element(fights.begin(), fights.end());
  Report("peak RSS of the window build through a whole fight (median of 5 fights)", Fmt("%.1f MB", fightRss / 1024),
         "<= 2.5x floor (" + Fmt("%.1f", 2.5 * g_emptyRss / 1024) + ")", fought && fightRss <= 2.5 * g_emptyRss,
         Fmt("empty SDL %.1f MB", g_emptyRss / 1024.0));
  Report("  the highest of the 5", Fmt("%.1f MB", highest / 1024), "-", fought,
         Fmt("%.2fx the floor", g_emptyRss > 0 ? highest / g_emptyRss : 0));
  {
    // The game itself from its start, through the opening clip, to the select screen at rest.
    std::vector<std::string> genv = env;
    const std::string save = TempSave("opening");
    genv.push_back("RINGFIGHT_SAVE=" + save);
    Output g = Spawn({RINGFIGHT_BINARY, "--frames", "400"}, genv);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
    Report("  the game from its start through the opening (400 turns)", Fmt("%.1f MB", g.peakRssKb / 1024.0), "-",
           g.status == 0, Fmt("%.2fx the floor", g_emptyRss > 0 ? static_cast<double>(g.peakRssKb) / g_emptyRss : 0));
  }

  Output s = Spawn({self, "--child", "session", "1800"}, env);
  const double first = After(s.text, "settled after first fight "), end = After(s.text, "settled at end ");
  Report("RSS after 30 min of world 1 less RSS after the first fight", Fmt("%+.2f MB", (end - first) / 1024), "<= 2 MB",
         s.status == 0 && end - first <= 2048,
         Fmt("%.0f runs", After(s.text, "runs ")) + Fmt(", %.1f MB at end", end / 1024));
  Report("  highest less lowest from the third fight on",
         Fmt("%.2f MB", After(s.text, "settled spread from the third fight ") / 1024), "-", s.status == 0);
  Report("  the same read on the world select as each fight ends",
         Fmt("%+.2f MB", (After(s.text, "rss at end ") - After(s.text, "rss after first fight ")) / 1024), "-",
         s.status == 0);
  if (s.status != 0) std::printf("%s", s.text.c_str());
  Output c = Spawn({self, "--child", "campaign", "1800"}, env);
  const double cFirst = After(c.text, "settled after first fight "), cEnd = After(c.text, "settled at end ");
  Report("  30 min through the worlds as they unlock (other pictures)", Fmt("%+.2f MB", (cEnd - cFirst) / 1024), "-",
         c.status == 0, Fmt("%.0f runs", After(c.text, "runs ")) + Fmt(", %.1f MB at end", cEnd / 1024));

  Output rt = Spawn({self, "--child", "realtime", "600"}, env);
  const double rFirst = After(rt.text, "settled after first fight "), rEnd = After(rt.text, "settled at end ");
  Report("RSS after 10 min of world 1 on the real clock less after the first fight",
         Fmt("%+.2f MB", (rEnd - rFirst) / 1024), "<= 2 MB", rt.status == 0 && rEnd - rFirst <= 2048,
         Fmt("%.0f runs", After(rt.text, "runs ")) + Fmt(", %.1f MB at end", rEnd / 1024));
  if (rt.status != 0) std::printf("%s", rt.text.c_str());

  // At rest, the game and the floor's empty 60 Hz loop in turns.
  const std::string empty = (fs::canonical("/proc/self/exe").parent_path() / "ringfight_empty_window").string();
  std::vector<double> rests, floors;
  bool rested = true;
  for (int i = 0; i < 5; ++i) {
    Output e = Spawn({empty, "--idle", "10"}, env);
    if (After(e.text, "idle cpu percent ") >= 0) floors.push_back(After(e.text, "idle cpu percent "));
    Output r = Spawn({self, "--child", "rest"}, env);
    rested = rested && r.status == 0 && After(r.text, "cpu percent ") >= 0;
    if (After(r.text, "cpu percent ") >= 0) rests.push_back(After(r.text, "cpu percent "));
  }
  const double cpu = Median(rests);
  Report("CPU of the fight screen at rest with its music (median of 5)", Fmt("%.2f %%", cpu), "<= 0.3 % of a core",
         rested && cpu <= 0.3, Fmt("empty 60 Hz loop %.2f %%", Median(floors)));
  std::error_code ec;
  fs::remove_all(cache, ec);
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetMinLevel(Engine::LogLevel::Error);
  if (argc >= 2 && std::strcmp(argv[1], "--fight-frame-only") == 0) {
    FightFrames();
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--start-only") == 0) {
    Xvfb x;
    if (x.Display().empty()) {
      Report("start-up", "no Xvfb", "-", false);
      return 1;
    }
    StartUp(x.Display());
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--waits-only") == 0) {
    Xvfb x;
    if (x.Display().empty()) return 1;
    Waits(x.Display(), fs::canonical("/proc/self/exe").string());
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--enter-world-only") == 0) {
    EnterWorld();
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--save-only") == 0) {
    RunRecord();
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--simulator-only") == 0) {
    Simulator();
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--window-only") == 0) {
    WindowFigures(fs::canonical("/proc/self/exe").string());
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    std::string mode = argv[2];
    if (mode == "fight") return ChildFight();
    if (mode == "session") return ChildLongSession(argc >= 4 ? std::atof(argv[3]) : 1800, false);
    if (mode == "campaign") return ChildLongSession(argc >= 4 ? std::atof(argv[3]) : 1800, true);
    if (mode == "rest") return ChildAtRest();
    if (mode == "journey") return ChildJourney();
    if (mode == "realtime") return ChildRealTimeSession(argc >= 4 ? std::atof(argv[3]) : 600);
    if (mode == "fightframes") return ChildFightFrames();
    return 2;
  }
  std::printf("%-58s %-16s %-22s %-20s %s\n", "figure", "measured", "goal", "floor", "");
  const std::string self = fs::canonical("/proc/self/exe").string();
  WindowFigures(self);
  FightFrames();
  EnterWorld();
  RunRecord();
  Simulator();
  int missed = 0;
  for (const Row& row : g_rows) missed += row.met ? 0 : 1;
  std::printf("%d of %zu figures within their goals\n", static_cast<int>(g_rows.size()) - missed, g_rows.size());
  return 0;
}
