#include "Assets/Script/Fight/DAO/DataCheck.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/DAO/MakerChecks.h"
#include "Assets/Script/Fight/DAO/RecordCheck.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Game.h"
#include "Engine/Scene.h"

namespace Script::DAO {

namespace {

constexpr const char* EnemyDataPath = "EnemyData";
constexpr const char* WorldFolder = "WorldData";
constexpr int MaxWorld = KeepFileMgr::MaxWorld;  // the select screen offers worlds 1 to 8
// Templates the game loads by a fixed path.
const char* const FixedTemplates[] = {"UI/EnemyStatusBar"};

[[noreturn]] void Problem(const std::string& message) { throw Engine::RecordError(message); }

// "wd_<n>" with n a world number written as GetWorldData writes it; 0 when the name is not that.
int WorldNumber(const std::string& recordPath) {
  std::string prefix = Dao::WorldDataPath;
  if (recordPath.rfind(prefix, 0) != 0) return 0;
  std::string digits = recordPath.substr(prefix.size());
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::stoi(digits);
}

size_t CheckWorlds(Engine::AssetStore& assets, Dao& dao, std::set<const Data::EnemyData*>& enemies,
                   std::map<const Data::EnemyData*, std::string>& enemyFiles) {
  auto paths = assets.ListRecords(WorldFolder);
  std::set<int> numbers;
  std::vector<RecordCheck::Loaded<Data::WorldData>> loaded;
  for (auto& path : paths) {
    int n = WorldNumber(path);
    if (n < 1 || n > MaxWorld)
      Problem(RecordCheck::FileOf(path) +
              ": expected a world record named wd_1 to wd_8 (the world number the "
              "select screen asks for)");
    auto world = dao.GetWorldData(n);
    loaded.push_back({path, world});
    for (size_t i = 0; i < world->enemyDatas.size(); ++i) {
      const Data::EnemyData* e = world->enemyDatas[i].get();
      if (enemies.insert(e).second)
        enemyFiles[e] = RecordCheck::FileOf(path) + " (enemyDatas entry " + std::to_string(i) + ")";
    }
    numbers.insert(n);
  }
  RecordCheck::Unique(loaded, WorldFolder, "id", [](const Data::WorldData& w) { return w.id; });
  // The select screen offers world 1 and unlocks the next one up to MaxWorld, and the win panel
  // leads straight on: a missing world would be a fight that cannot begin.
  for (int n = 1; n <= MaxWorld; ++n)
    if (!numbers.count(n))
      Problem(std::string("WorldData/wd_") + std::to_string(n) + ".json: expected a record for every world from 1 to " +
              std::to_string(MaxWorld) + ", but it is missing");
  return paths.size();
}

// Builds every registered template once, with creation callbacks held back: a template whose
// build throws (a missing picture, say) is reported by its path, and nothing of it ever runs.
void CheckTemplates(Engine::Game& game, const std::set<const Data::EnemyData*>& enemies,
                    const std::map<const Data::EnemyData*, std::string>& enemyFiles) {
  Engine::AssetStore& assets = game.Assets();
  for (const char* path : FixedTemplates)
    if (!assets.FindTemplate(path))
      Problem(std::string("template \"") + path + "\": expected it registered in the asset store");

  Engine::Scene scratch(game, -1);
  scratch.HoldCreation();
  std::map<const Engine::Template*, Engine::SceneObject*> built;
  std::map<const Engine::Template*, std::string> names;
  for (auto& path : assets.TemplatePaths()) {
    const Engine::Template* t = assets.FindTemplate(path);
    names[t] = path;
    try {
      built[t] = scratch.Instantiate(*t);
    } catch (const std::exception& e) {
      scratch.DestroyAll();
      Problem("template \"" + path + "\": its build failed: " + e.what());
    }
  }
  for (const Data::EnemyData* e : enemies) {
    Engine::SceneObject* root = built[e->enemyTemplate];
    for (const char* marker : {"Top", "Bottom"})
      if (!root || !root->Find(marker)) {
        std::string file = enemyFiles.at(e);
        scratch.DestroyAll();
        Problem(file +
                ": field \"enemyTemplate\": expected a figure with the child markers \"Top\" and \"Bottom\", but \"" +
                names[e->enemyTemplate] + "\" has no \"" + marker + "\"");
      }
  }
  scratch.DestroyAll();
}

}  // namespace

int CheckAllData(Engine::Game& game) {
  size_t count = 0;
  const std::string problem = FindDataProblem(game, &count);
  if (!problem.empty()) {
    std::fprintf(stderr, "ringfight --check-data: %s\n", problem.c_str());
    return 1;
  }
  std::printf("data ok: %zu records\n", count);
  return 0;
}

std::string FindDataProblem(Engine::Game& game, size_t* records) {
  Engine::AssetStore& assets = game.Assets();
  try {
    // A kind described without a maker would be refused only when a record of it is made.
    // Each factory that makes kinds by name says whether its makers and its kind table agree.
    for (MakerCheck check : MakerChecks())
      if (std::string mismatch = check(); !mismatch.empty()) Problem("kind tables: " + mismatch);
    Dao dao(assets);
    std::set<const Data::EnemyData*> enemies;
    std::map<const Data::EnemyData*, std::string> enemyFiles;
    size_t count = 0;

    const std::map<std::string, std::function<size_t()>> folders = {
        {Dao::EquipmentDataPath, [&] { return dao.GetEquipmentDatas().size(); }},
        {Dao::PropDataPath,
         [&] {
           // Rewards and the shop always offer props, so the game cannot do without them.
           size_t n = dao.GetPropDataList().size();
           if (n == 0) Problem("PropData: expected prop records of every grade from 1 to 3, but there are none");
           return n;
         }},
        {Dao::RewardDataPath,
         [&] {
           dao.GetRewardProbability();
           return assets.ListRecords(Dao::RewardDataPath).size();
         }},
        {Dao::BuffDataPath, [&] { return dao.GetBuffData().size(); }},
        {Dao::GameEventPath,
         [&] {
           // A random-event slot draws one of them, so there must be one to draw.
           size_t n = dao.GetGameEventData().size();
           if (n == 0) Problem("GameEventData: expected at least one board event record, but there are none");
           return n;
         }},
        {Dao::RucksackSlotValueDataPath, [&] { return dao.GetRucksackSlotValueDataList().size(); }},
        {EnemyDataPath,
         [&] {
           auto loaded = RecordCheck::LoadFolder<Data::EnemyData>(assets, EnemyDataPath);
           RecordCheck::Unique(loaded, EnemyDataPath, "id", [](const Data::EnemyData& r) { return r.id; });
           for (auto& l : loaded)
             if (enemies.insert(l.record.get()).second) enemyFiles[l.record.get()] = RecordCheck::FileOf(l.path);
           return loaded.size();
         }},
        {WorldFolder, [&] { return CheckWorlds(assets, dao, enemies, enemyFiles); }},
    };

    for (auto& folder : assets.ListFolders())
      if (!folders.count(folder)) {
        std::string known;
        for (auto& [name, load] : folders) known += (known.empty() ? "" : ", ") + name;
        Problem("Assets/Resources/" + folder + ": expected only the record folders " + known);
      }
    // Every folder is loaded even when it is absent or empty: the game asks for all of them.
    for (auto& [name, load] : folders) count += load();
    CheckTemplates(game, enemies, enemyFiles);
    if (records) *records = count;
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace Script::DAO
