/*
 * Composes the world select's texts from the world records and Init's paging state. OnUpdate polls
 * Init and calls Show when the world on display or the highest open one changes, so paging needs
 * no call into this class. Explain and ExplainLocked build their text on request and share
 * Describe for the part taken from the record.
 */
#include "Assets/Script/Select/WorldInfo.h"

#include <algorithm>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/EnemyNames.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/Init.h"
#include "Engine/Game.h"
#include "Engine/SceneObject.h"

namespace Script::Select {

std::string WorldInfo::NameOf(int world) {
  static const char* const kNames[] = {"草原", "森林", "沙漠", "冰原", "火山", "沼泽", "天空之城", "暗影之境"};
  if (world < 1 || world > static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return {};
  return kNames[world - 1];
}

std::string WorldInfo::Describe(int world) const {
  // One line a piece, each with its own English line.
  std::string out;
  auto data = DAO::Dao(GetGame().Assets()).GetWorldData(world);
  if (!data) return out;
  std::vector<std::string> names;
  for (const auto& enemy : data->enemyDatas) {
    std::string name = EnemyNameOf(enemy && enemy->enemyTemplate ? enemy->enemyTemplate->name : std::string());
    // The search keeps names unique in order of first appearance. Levels with enemies A, A and B
    // list two names, while the count below still says 3.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  out += "共" + std::to_string(data->enemyDatas.size()) + "关：";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? "、" : "") + names[i];
  out += "\n通关可得世界币" + std::to_string(data->money);
  return out;
}

std::string WorldInfo::Explain() const {
  if (!init) return {};
  const int world = init->NowWorld();
  std::string rest = Describe(world);
  return NameOf(world) + "（世界" + std::to_string(world) + "）" + (rest.empty() ? "" : "\n" + rest);
}

int WorldInfo::LockedWorld() const {
  // With worlds up to 3 open, showing 3 gives 4, while paging back to 2 gives 0 and hides the
  // lock.
  if (!init || init->NowWorld() != init->MaxWorld() || init->MaxWorld() >= KeepFileMgr::MaxWorld) return 0;
  return init->MaxWorld() + 1;
}

std::string WorldInfo::ExplainLocked() const {
  const int world = LockedWorld();
  if (world == 0) return {};
  std::string rest = Describe(world);
  return NameOf(world) + "（世界" + std::to_string(world) + "，未开启）\n通关世界" + std::to_string(world - 1) +
         "后开启" + (rest.empty() ? "" : "\n" + rest);
}

void WorldInfo::OnUpdate(float) {
  // Both remembered values start at -1, which Init does not hold, so the first update with an Init
  // fills the labels.
  if (!init || (init->NowWorld() == _shownWorld && init->MaxWorld() == _shownMax)) return;
  _shownWorld = init->NowWorld();
  _shownMax = init->MaxWorld();
  Show();
}

void WorldInfo::Show() {
  if (nameText) nameText->SetText("世界" + std::to_string(_shownWorld) + " " + NameOf(_shownWorld));
  const int next = LockedWorld();
  if (locked) locked->SetActive(next != 0);
  if (lockedText && next != 0)
    lockedText->SetText("世界" + std::to_string(next) + " " + NameOf(next) + "：通关世界" + std::to_string(next - 1) +
                        "后开启");
}

}  // namespace Script::Select
