// The shipped worlds as the loader reads them: every world after the first brings at least two
// enemy kinds that no earlier world has, and every kind has a picture and a multiplier of its own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

struct Kind {
  std::string path;  // the record's savePath, to name it in a failure
  float multiplier = 0;
  std::set<std::string> pictures;  // every picture its figure shows when created
};

std::set<std::string> PicturesOf(Engine::Scene& scene, const Engine::Template& figure) {
  std::set<std::string> pictures;
  std::vector<Engine::SceneObject*> open{scene.Instantiate(figure)};
  while (!open.empty()) {
    Engine::SceneObject* o = open.back();
    open.pop_back();
    if (auto* image = o->GetComponent<Engine::Image>(); image && image->picture) pictures.insert(image->picture.Path());
    for (Engine::SceneObject* child : o->Children()) open.push_back(child);
  }
  return pictures;
}

TEST(ShippedEnemies, EveryLaterWorldBringsTwoNewKindsEachWithItsOwnPictureAndMultiplier) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  Engine::Scene& scene = t.Load([](Engine::Scene&) {});
  Script::DAO::Dao dao(t.assets);

  std::map<int, Kind> kinds;  // by record id
  for (int world = 1; world <= Script::KeepFileMgr::MaxWorld; ++world) {
    auto record = dao.GetWorldData(world);
    ASSERT_NE(record, nullptr) << "world " << world;
    int fresh = 0;
    for (const auto& enemy : record->enemyDatas) {
      ASSERT_NE(enemy->enemyTemplate, nullptr);
      if (kinds.count(enemy->id)) continue;
      kinds[enemy->id] = {enemy->savePath, enemy->attackMultiplyingPower, PicturesOf(scene, *enemy->enemyTemplate)};
      ++fresh;
    }
    if (world > 1) {
      EXPECT_GE(fresh, 2) << "world " << world << " brings " << fresh << " enemy kind(s) of its own";
    }
  }

  for (auto a = kinds.begin(); a != kinds.end(); ++a) {
    EXPECT_FALSE(a->second.pictures.empty()) << a->second.path << " shows no picture";
    for (auto b = std::next(a); b != kinds.end(); ++b) {
      EXPECT_NE(a->second.multiplier, b->second.multiplier)
          << a->second.path << " and " << b->second.path << " share their multiplier";
      for (const std::string& picture : a->second.pictures)
        EXPECT_EQ(b->second.pictures.count(picture), 0u)
            << a->second.path << " and " << b->second.path << " share " << picture;
    }
  }
}

}  // namespace
