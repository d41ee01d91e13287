/*
 * Turns the options into seeded runs of the real game. The constructor picks the record folder,
 * counts the worlds and throws on a world or policy it does not know. Each unit then gets its own
 * seed, policy, game and bot and shares just the asset store it is handed, so workers playing side
 * by side each need one from NewAssets. Within a campaign the same game and bot carry on from run
 * to run.
 */
#include "Tools/Sim/Simulation.h"

#include <filesystem>
#include <stdexcept>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/DAO/DataCheck.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Random.h"
#include "Engine/RewardedVideoScriptedProvider.h"
#include "Tools/Sim/Bot.h"
#include "Tools/Sim/Policy.h"

namespace Tools::Sim {

namespace {

uint64_t SplitMix(uint64_t x) { return Engine::SplitMix64(x); }

// A game as main() makes it, on the headless backend: scene 0 first, which goes on to scene 1.
struct SimGame {
  explicit SimGame(Engine::AssetStore& assets) : game(assets, store, media) {
    media.SetGame(&game);
    auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(game);
    ads->autoScript = Engine::RewardedVideoScriptedProvider::Auto::Reward;
    game.SetRewardedVideo(std::move(ads));
    Scenes::RegisterAll(game);
  }
  // Declared before the game, which is built on both and so has to be destroyed before them.
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game;
};

}  // namespace

namespace {

// The Assets folder the records are read from: a whole copy when `dir` holds one, else the shipped one.
std::string AssetRoot(const std::string& dir) {
  std::error_code ec;
  if (!dir.empty() && std::filesystem::is_directory(std::filesystem::path(dir) / "Resources", ec)) return dir;
  return RINGFIGHT_ASSET_DIR;
}

}  // namespace

// Keeps a reference to the options, so the caller's object must outlive this one.
Simulation::Simulation(const SimOptions& options) : options_(options), assets_(AssetRoot(options.assets)) {
  if (!options_.assets.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.assets, ec))
      throw std::runtime_error("--assets: no folder " + options_.assets);
  }
  SetUp(assets_);
  // Another copy of the records is checked as the game checks its own before a run is played on it.
  if (!options_.assets.empty()) {
    SimGame check(assets_);
    if (std::string problem = Script::DAO::FindDataProblem(check.game); !problem.empty())
      throw std::runtime_error("--assets " + options_.assets + ": " + problem);
  }
  Script::DAO::Dao dao(assets_);
  // Counts up from world 1 and stops at the first one without data, so a gap hides the worlds
  // after it.
  for (int w = 1; w <= Script::KeepFileMgr::MaxWorld && dao.GetWorldData(w); ++w) worldCount_ = w;
  if (!options_.campaign && (options_.world < 1 || options_.world > worldCount_))
    throw std::runtime_error("there is no world " + std::to_string(options_.world) + " (worlds 1 to " +
                             std::to_string(worldCount_) + ")");
  if (!MakePolicy(options_.policy))
    throw std::runtime_error("no policy named \"" + options_.policy + "\" (" + kPolicyNames +
                             ", each with any of +no-revive +no-videos +never-pay +no-props +never-upgrade=KIND "
                             "+never-take=KIND)");
}

Simulation::~Simulation() = default;

// AssetRoot passes over a folder without Resources, so it is laid over the shipped records here; a
// whole copy is already the root and needs no overlay.
void Simulation::SetUp(Engine::AssetStore& assets) const {
  std::error_code ec;
  if (!options_.assets.empty() &&
      !std::filesystem::is_directory(std::filesystem::path(options_.assets) / "Resources", ec))
    assets.AddRecordOverlay(options_.assets);
  Scenes::RegisterTemplates(assets);
}

std::unique_ptr<Engine::AssetStore> Simulation::NewAssets() const {
  auto assets = std::make_unique<Engine::AssetStore>(AssetRoot(options_.assets));
  SetUp(*assets);
  return assets;
}

// The world sits in the top 16 bits and the index in the low ones, so unit 3 of world 2 and unit 2
// of world 3 mix different numbers. A campaign counts as world 0. With a run seed given, every
// index returns that same seed.
uint64_t Simulation::UnitSeed(int index) const {
  if (options_.runSeed) return *options_.runSeed;
  const uint64_t world = options_.campaign ? 0 : static_cast<uint64_t>(options_.world);
  return SplitMix(SplitMix(options_.seed) ^ (world << 48) ^ static_cast<uint64_t>(index));
}

std::vector<RunResult> Simulation::PlayUnit(int index) { return PlayUnit(index, assets_); }

std::vector<RunResult> Simulation::PlayUnit(int index, Engine::AssetStore& assets) const {
  const uint64_t seed = UnitSeed(index);
  std::unique_ptr<Policy> policy = MakePolicy(options_.policy);
  SimGame sim(assets);
  sim.game.Rand().Seed(seed);
  Script::KeepFileMgr::Of(sim.game).IsReadFile = false;
  // The store is filled before the first scene loads, so the game starts on this save. A campaign
  // asks for no more than world 1 to be unlocked.
  options_.save.WriteTo(sim.store, options_.campaign ? 1 : options_.world);
  sim.game.LoadScene(Script::StartScene);
  // The bot's seed is mixed once more, so its draws do not start from the number that seeded the
  // game.
  Bot bot(sim.game, *policy, SplitMix(seed), Bot::Limits{});

  std::vector<RunResult> out;
  if (!options_.campaign) {
    out.push_back(bot.PlayRun(options_.world, false));
    out.back().seed = seed;
    out.back().attempt = 1;
    return out;
  }
  const int last = std::min(options_.lastWorld, worldCount_);
  for (int world = 1; world <= last; ++world) {
    bool cleared = false;
    for (int attempt = 1; attempt <= options_.attempts && !cleared; ++attempt) {
      RunResult run = bot.PlayRun(world, true);
      run.seed = seed;
      run.attempt = attempt;
      cleared = run.won;
      // Read before the run is moved away. A stuck run is kept as the last result and ends the
      // campaign, as the next run would use the same game.
      const bool stuck = run.stuck;
      out.push_back(std::move(run));
      if (stuck) return out;
    }
    if (!cleared) break;
  }
  return out;
}

}  // namespace Tools::Sim
