// Ring Fight: picks the backend, opens the save store and runs scene 0.
//   ringfight               the game in its window
//   ringfight --check-data  loads every data record, template and picture, reports every problem, exits non-zero on one
//   ringfight --frames N    stops after N turns of the window's loop (start-up measurements)
//   ringfight --verbose     developer notes (info lines) on the terminal too, as with RINGFIGHT_VERBOSE=1;
//                           otherwise they go only to ringfight.log beside the save
//   ringfight --help        the options and the environment it reads; any other option is refused
// The window's size, place and full screen are kept in window.cfg beside the save.
// Rewarded videos play as the local sponsored clip; RINGFIGHT_ADS_OFFLINE=1 makes every video
// fail to load, as with no network.
// Before the first scene every record and picture is checked (while the window opens), and the
// save is opened: broken data or a save path that is not a file keeps the game from starting,
// with the reason in the window (and on the terminal). A damaged save that was salvaged, or a
// save that cannot be written, is said in a banner over the game, which plays on.
// Big pictures, once rasterised, are kept in ~/.cache/ringfight/pictures ($XDG_CACHE_HOME, or the
// folder RINGFIGHT_CACHE names; set but empty, nothing is kept).
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/DataCheck.h"
#include "Assets/Script/Records/RunRecords.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/SdlMedia.h"
#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/NoticeBanner.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/SqliteKeyValueStore.h"

namespace {

// The game's data: beside the program as it was started (a build folder, an unpacked copy, a link
// to the program), beside the program itself, where `make install` put it (PREFIX/share/ringfight
// beside PREFIX/bin), else the sources it was built from.
std::string AssetRoot(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path started = fs::absolute(fs::path(argv0), ec).parent_path();
  // Started by name from the PATH, argv[0] says nothing of where the program is.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
  for (const fs::path& candidate :
       {started / "Assets", program / "Assets", program.parent_path() / "share" / "ringfight" / "Assets"})
    if (!candidate.empty() && fs::is_directory(candidate / "Resources", ec)) return candidate.string();
  return RINGFIGHT_ASSET_DIR;
}

int CheckData(const std::string& root) {
  Engine::AssetStore assets(root);
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game(assets, store, media);
  try {
    Scenes::RegisterAll(game);
    return Script::DAO::CheckAllData(game);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringfight --check-data: %s\n", e.what());
    return 1;
  }
}

// The first problem of the records, templates and pictures; empty when all of them load.
std::string DataProblem(const std::string& root) {
  const auto started = std::chrono::steady_clock::now();
  Engine::AssetStore assets(root);
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game(assets, store, media);
  std::string problem;
  try {
    Scenes::RegisterAll(game);
    problem = Script::DAO::FindDataProblem(game);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  Engine::Log::Info("the game's data was checked in " + std::to_string(micros / 1000.0) + " ms");
  return problem;
}

// DataProblem in a process of its own, forked while this one is still a single thread, so that
// the check and the opening of the window run side by side. Not a thread: SDL's video start maps
// and unmaps memory all the while, and each change must then also be flushed on the processor
// the other thread runs on; measured in a virtual machine, the window took as much longer to
// open as the check took, and a child process shares no memory map once forked. Without a child
// (no fork, or one that ended without an answer) the data is checked here, when asked.
class DataCheck {
 public:
  explicit DataCheck(std::string root) : root_(std::move(root)) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(nullptr);  // nothing buffered is written twice
    child_ = fork();
    if (child_ == 0) {
      close(fds[0]);
      // "=" and the problem (empty when there is none): a child that dies says nothing.
      const std::string answer = "=" + DataProblem(root_);
      for (size_t done = 0; done < answer.size();) {
        const ssize_t n = write(fds[1], answer.data() + done, answer.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      _exit(0);  // the parent's files, log and exit handlers are the parent's
    }
    close(fds[1]);
    if (child_ < 0) {
      close(fds[0]);
      return;
    }
    pipe_ = fds[0];
  }
  ~DataCheck() { Collect(); }
  DataCheck(const DataCheck&) = delete;
  DataCheck& operator=(const DataCheck&) = delete;

  // The first problem of the game's data; empty when there is none. Waits for the check.
  std::string Problem() {
    Collect();
    return answered_ ? answer_.substr(1) : DataProblem(root_);
  }

 private:
  // Reads the child's answer and waits for it to end.
  void Collect() {
    if (child_ <= 0) return;
    char buf[4096];
    for (;;) {
      const ssize_t n = read(pipe_, buf, sizeof buf);
      if (n > 0) {
        answer_.append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    close(pipe_);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    answered_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !answer_.empty() && answer_[0] == '=';
    if (!answered_) Engine::Log::Info("the data check's process ended without an answer; checking here");
  }

  std::string root_;
  pid_t child_ = -1;
  int pipe_ = -1;
  std::string answer_;
  bool answered_ = false;
};

// Ends the game after a few seconds.
class QuitLater : public Engine::Component {
 public:
  float seconds = 0;
  void OnUpdate(float deltaTime) override {
    seconds -= deltaTime;
    if (seconds <= 0) GetGame().Quit();
  }
};

// Says why the game cannot start, on the terminal, in the log and in the window until the player
// closes it (or, with `closeAfterSeconds`, until then); answers the exit status.
int CannotStart(Engine::SdlPlatform& platform, const std::string& root, const std::string& headline,
                const std::string& reason, int maxFrames, float closeAfterSeconds = 0) {
  Engine::Log::Error(reason);
  Engine::AssetStore assets(root);
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game(assets, store, media);
  Engine::NoticeBanner::OpenFullScreen(game, headline + "\n\n" + reason);
  if (closeAfterSeconds > 0)
    game.PersistentScene().CreateObject("QuitLater")->AddComponent<QuitLater>()->seconds = closeAfterSeconds;
  platform.Run(game, maxFrames);
  return 1;
}

constexpr const char* kUsage =
    "Usage: ringfight [OPTION]...\n"
    "Ring Fight, a turn-based battle game, in its window.\n"
    "\n"
    "Options:\n"
    "  --check-data   load every data record, template and picture, report every problem, and exit\n"
    "                 (non-zero when there is one)\n"
    "  --frames N     stop after N turns of the window's loop (start-up measurements)\n"
    "  --verbose      the developer notes on the terminal too, not only in ringfight.log\n"
    "  --help         this text\n"
    "\n"
    "Environment:\n"
    "  RINGFIGHT_SAVE        the save file (default: save.sqlite3 in the per-user folder of the game);\n"
    "                        window.cfg and ringfight.log lie beside it\n"
    "  RINGFIGHT_VERBOSE=1   as --verbose\n"
    "  RINGFIGHT_ADS_OFFLINE=1  every rewarded video fails to load, as with no network\n"
    "  RINGFIGHT_CACHE       the folder for rasterised pictures (set but empty: none are kept;\n"
    "                        default: $XDG_CACHE_HOME/ringfight or ~/.cache/ringfight)\n"
    "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  as SDL reads them\n";

}  // namespace

int main(int argc, char** argv) {
  int maxFrames = -1;
  const char* verboseEnv = std::getenv("RINGFIGHT_VERBOSE");
  bool verbose = verboseEnv && *verboseEnv && std::strcmp(verboseEnv, "0") != 0;
  bool checkData = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(arg, "--check-data") == 0) {
      checkData = true;
    } else if (std::strcmp(arg, "--verbose") == 0) {
      verbose = true;
    } else if (std::strcmp(arg, "--frames") == 0) {
      char* end = nullptr;
      long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
      if (i + 1 >= argc || end == argv[i + 1] || *end != '\0' || n < 0 || n > 1000000000) {
        std::fprintf(stderr, "ringfight: --frames needs a number of frames\nTry 'ringfight --help'.\n");
        return 2;
      }
      maxFrames = static_cast<int>(n);
      ++i;
    } else {
      std::fprintf(stderr, "ringfight: unknown option '%s'\nTry 'ringfight --help'.\n", arg);
      return 2;
    }
  }
  if (checkData) return CheckData(AssetRoot(argv[0]));
  // Warnings and errors reach the player's terminal; the notes of every landing and load do not.
  if (!verbose) Engine::Log::SetTerminalLevel(Engine::LogLevel::Warning);
  std::string saveNotice;
  const std::string savePath = Engine::SdlPlatform::SavePath(&saveNotice);
  const std::string logPath = std::filesystem::path(savePath).replace_filename("ringfight.log").string();
  Engine::Log::SetFile(logPath);
  const std::string root = AssetRoot(argv[0]);
  Engine::Log::Info("the game's data: " + root);
  // Checked while the window opens (forked before SDL or any thread starts).
  DataCheck dataCheck(root);
  Engine::SdlPlatform platform;
  platform.RememberWindowIn(std::filesystem::path(savePath).replace_filename("window.cfg").string());
  if (!platform.Open("Ring Fight")) {
    std::fprintf(stderr, "ringfight: %s\n", platform.Error().c_str());
    return 1;
  }
  std::printf("Ring Fight is starting; save: %s (log: %s)\n", savePath.c_str(), logPath.c_str());
  std::fflush(stdout);
  if (std::string problem = dataCheck.Problem(); !problem.empty())
    return CannotStart(platform, root, "游戏数据损坏，无法开始。", problem, maxFrames);
  std::unique_ptr<Engine::SqliteKeyValueStore> store;
  try {
    store = Engine::SqliteKeyValueStore::Open(savePath);
  } catch (const Engine::SaveInUse& e) {
    // Another window plays on this save: this one writes nothing, not even its window's place.
    platform.RememberWindowIn("");
    return CannotStart(platform, root, "游戏已经在这个存档上打开了。这个窗口不写存档，马上关闭。", e.what(), maxFrames,
                       8);
  } catch (const Engine::StoreError& e) {
    return CannotStart(platform, root, "存档无法使用，游戏没有开始。", e.what(), maxFrames);
  }
  try {
    Engine::AssetStore assets(root);
    // The audio device opens once scene 1 is on screen (or at the first sound before that).
    Engine::SdlMedia media(Engine::SdlMedia::AudioStart::Later);
    Engine::Game game(assets, *store, media);
    auto ads = std::make_unique<Engine::RewardedVideoLocalProvider>(game);
    if (const char* offline = std::getenv("RINGFIGHT_ADS_OFFLINE"); offline && std::strcmp(offline, "1") == 0)
      ads->offline = true;
    game.SetRewardedVideo(std::move(ads));
    // Exported recordings go beside the save, in the game's own data folder.
    const std::filesystem::path saveFolder = std::filesystem::path(savePath).parent_path();
    Script::Records::RunRecords::Of(game).exportFolder = saveFolder.empty() ? "." : saveFolder.string();
    Scenes::RegisterAll(game);
    Engine::NoticeBanner::OpenForSave(game, *store)->Post(saveNotice);
    game.LoadScene(Script::StartScene);
    int rc = platform.Run(game, maxFrames, [&media] { media.OpenAudio(); });
    if (maxFrames >= 0)
      std::fprintf(stderr, "first frame presented after %.1f ms (steady clock %lld ns)\n",
                   platform.FirstPresentSeconds() * 1000, static_cast<long long>(platform.FirstPresentSteadyNanos()));
    return rc;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringfight: %s\n", e.what());
    Engine::Log::Error(e.what());
    return 1;
  }
}
