#include "Assets/Script/Fight/DAO/DataCheck.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/DAO/MakerChecks.h"
#include "Assets/Script/Fight/DAO/RecordCheck.h"
#include "Assets/Script/Fight/LocalData/EnemyData.h"
#include "Assets/Script/Fight/LocalData/EquipmentData.h"
#include "Assets/Script/Fight/LocalData/GameEventData.h"
#include "Assets/Script/Fight/LocalData/RewardRateProbabilityInLevelData.h"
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

// What the check found, each problem once, in the order found.
class Problems {
 public:
  void Add(std::string problem) {
    if (seen_.insert(problem).second) list_.push_back(std::move(problem));
  }
  // Runs `check`; what it throws is noted instead of ending the check. True when it went through.
  template <class F>
  bool Try(F&& check) {
    try {
      check();
      return true;
    } catch (const std::exception& e) {
      Add(e.what());
      return false;
    }
  }
  std::vector<std::string> Take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
  std::set<std::string> seen_;
};

// Each record of the folder on its own, so that every broken one is named, not only the first.
template <class T>
bool EachRecordLoads(Engine::AssetStore& assets, const std::string& folder, Problems& problems) {
  bool all = true;
  for (auto& path : assets.ListRecords(folder))
    if (!problems.Try([&] { assets.Load<T>(path); })) all = false;
  return all;
}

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
                   std::map<const Data::EnemyData*, std::string>& enemyFiles, Problems& problems) {
  auto paths = assets.ListRecords(WorldFolder);
  std::set<int> numbers;
  std::vector<RecordCheck::Loaded<Data::WorldData>> loaded;
  for (auto& path : paths) {
    int n = WorldNumber(path);
    if (n < 1 || n > MaxWorld) {
      problems.Add(RecordCheck::FileOf(path) +
                   ": expected a world record named wd_1 to wd_8 (the world number the "
                   "select screen asks for)");
      continue;
    }
    numbers.insert(n);
    std::shared_ptr<const Data::WorldData> world;
    if (!problems.Try([&] { world = dao.GetWorldData(n); })) continue;
    loaded.push_back({path, world});
    for (size_t i = 0; i < world->enemyDatas.size(); ++i) {
      const Data::EnemyData* e = world->enemyDatas[i].get();
      if (enemies.insert(e).second)
        enemyFiles[e] = RecordCheck::FileOf(path) + " (" + Engine::RecordReader::EntryOf("enemyDatas", i) + ")";
    }
  }
  problems.Try([&] { RecordCheck::Unique(loaded, WorldFolder, "id", [](const Data::WorldData& w) { return w.id; }); });
  // The select screen offers world 1 and unlocks the next one up to MaxWorld, and the win panel
  // leads straight on: a missing world would be a fight that cannot begin.
  for (int n = 1; n <= MaxWorld; ++n)
    if (!numbers.count(n))
      problems.Add(RecordCheck::FileOf(Dao::WorldDataPath + std::to_string(n)) +
                   ": expected a record for every world from 1 to " + std::to_string(MaxWorld) + ", but it is missing");
  return paths.size();
}

// Builds every registered template once, with creation callbacks held back: a template whose
// build throws (a missing picture, say) is reported by its path, and nothing of it ever runs.
void CheckTemplates(Engine::Game& game, const std::set<const Data::EnemyData*>& enemies,
                    const std::map<const Data::EnemyData*, std::string>& enemyFiles, Problems& problems) {
  Engine::AssetStore& assets = game.Assets();
  for (const char* path : FixedTemplates)
    if (!assets.FindTemplate(path))
      problems.Add(std::string("template \"") + path + "\": expected it registered in the asset store");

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
      problems.Add("template \"" + path + "\": its build failed: " + e.what());
    }
  }
  for (const Data::EnemyData* e : enemies) {
    Engine::SceneObject* root = built[e->enemyTemplate];
    for (const char* marker : {"Top", "Bottom"})
      if (!root || !root->Find(marker)) {
        problems.Add(enemyFiles.at(e) +
                     ": field \"enemyTemplate\": expected a figure with the child markers \"Top\" and \"Bottom\", "
                     "but \"" +
                     names[e->enemyTemplate] + "\" has no \"" + marker + "\"");
        break;
      }
  }
  scratch.DestroyAll();
}

// The scenes' own pictures too, not only those the records name: each one that cannot be drawn,
// named under the Assets folder as records name their pictures.
void CheckPictures(Engine::AssetStore& assets, Problems& problems) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(fs::path(assets.Root()) / "Art", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string extension = it->path().extension().string();
    if (extension == ".svg" || extension == ".png" || extension == ".jpg" || extension == ".gif")
      paths.push_back(it->path().lexically_relative(assets.Root()).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths)
    problems.Try([&] {
      if (std::string why = assets.PictureProblem(assets.GetPicture(path)); !why.empty())
        problems.Add(path + ": not a picture the game can draw: " + why);
    });
}

}  // namespace

int CheckAllData(Engine::Game& game) {
  size_t count = 0;
  const std::vector<std::string> problems = FindDataProblems(game, &count);
  for (const std::string& problem : problems) std::fprintf(stderr, "ringfight --check-data: %s\n", problem.c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "ringfight --check-data: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
  }
  std::printf("data ok: %zu records\n", count);
  return 0;
}

std::string FindDataProblem(Engine::Game& game, size_t* records) {
  std::vector<std::string> problems = FindDataProblems(game, records);
  return problems.empty() ? std::string() : problems.front();
}

std::vector<std::string> FindDataProblems(Engine::Game& game, size_t* records) {
  Engine::AssetStore& assets = game.Assets();
  Problems problems;
  // A kind described without a maker would be refused only when a record of it is made.
  // Each factory that makes kinds by name says whether its makers and its kind table agree.
  for (MakerCheck check : MakerChecks())
    if (std::string mismatch = check(); !mismatch.empty()) problems.Add("kind tables: " + mismatch);
  Dao dao(assets);
  std::set<const Data::EnemyData*> enemies;
  std::map<const Data::EnemyData*, std::string> enemyFiles;
  size_t count = 0;

  // Each folder: its records one by one, then (when all of them load) what looks across them.
  struct Folder {
    std::function<bool()> eachLoads;
    std::function<size_t()> load;
  };
  auto each = [&](auto type, const char* folder) {
    return [&assets, &problems, folder] {
      return EachRecordLoads<typename decltype(type)::type>(assets, folder, problems);
    };
  };
  const std::map<std::string, Folder> folders = {
      {Dao::EquipmentDataPath,
       {each(std::type_identity<Data::EquipmentData>{}, Dao::EquipmentDataPath),
        [&] { return dao.GetEquipmentDatas().size(); }}},
      {Dao::PropDataPath,
       {each(std::type_identity<Data::PropData>{}, Dao::PropDataPath),
        [&] {
          // Rewards and the shop always offer props, so the game cannot do without them.
          size_t n = dao.GetPropDataList().size();
          if (n == 0)
            Problem(Engine::AssetStore::RecordFolder(Dao::PropDataPath) +
                    ": expected prop records of every grade from 1 to 3, but there are none");
          return n;
        }}},
      {Dao::RewardDataPath,
       {each(std::type_identity<Data::RewardRateProbabilityInLevelData>{}, Dao::RewardDataPath),
        [&] {
          dao.GetRewardProbability();
          return assets.ListRecords(Dao::RewardDataPath).size();
        }}},
      {Dao::BuffDataPath,
       {each(std::type_identity<Data::BuffData>{}, Dao::BuffDataPath), [&] { return dao.GetBuffData().size(); }}},
      {Dao::GameEventPath,
       {each(std::type_identity<Data::GameEventData>{}, Dao::GameEventPath),
        [&] {
          // A random-event slot draws one of them, so there must be one to draw.
          size_t n = dao.GetGameEventData().size();
          if (n == 0)
            Problem(Engine::AssetStore::RecordFolder(Dao::GameEventPath) +
                    ": expected at least one board event record, but there are none");
          return n;
        }}},
      {Dao::RucksackSlotValueDataPath,
       {each(std::type_identity<Data::RucksackSlotValueData>{}, Dao::RucksackSlotValueDataPath),
        [&] { return dao.GetRucksackSlotValueDataList().size(); }}},
      {EnemyDataPath,
       {each(std::type_identity<Data::EnemyData>{}, EnemyDataPath),
        [&] {
          auto loaded = RecordCheck::LoadFolder<Data::EnemyData>(assets, EnemyDataPath);
          RecordCheck::Unique(loaded, EnemyDataPath, "id", [](const Data::EnemyData& r) { return r.id; });
          for (auto& l : loaded)
            if (enemies.insert(l.record.get()).second) enemyFiles[l.record.get()] = RecordCheck::FileOf(l.path);
          return loaded.size();
        }}},
      // Worlds are checked one by one inside.
      {WorldFolder, {[] { return true; }, [&] { return CheckWorlds(assets, dao, enemies, enemyFiles, problems); }}},
  };

  for (auto& folder : assets.ListFolders())
    if (!folders.count(folder)) {
      std::string known;
      for (auto& [name, load] : folders) known += (known.empty() ? "" : ", ") + name;
      problems.Add(Engine::AssetStore::RecordFolder(folder) + ": expected only the record folders " + known);
    }
  // Every folder is loaded even when it is absent or empty: the game asks for all of them.
  // By a plain reference: clang 14 (the browser build) cannot capture a structured binding.
  for (auto& entry : folders) {
    auto& folder = entry.second;
    if (folder.eachLoads()) problems.Try([&] { count += folder.load(); });
  }
  CheckTemplates(game, enemies, enemyFiles, problems);
  CheckPictures(assets, problems);
  if (records) *records = count;
  return problems.Take();
}

}  // namespace Script::DAO
