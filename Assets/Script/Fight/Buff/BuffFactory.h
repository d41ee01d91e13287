// BuffFactory: builds buff icons from the BuffData records. A plain object owned by the buff bar.
#pragma once
#include <map>
#include <memory>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/LocalData/BuffData.h"
#include "Engine/Template.h"

namespace Engine {
class Scene;
}

namespace Script::Buff {

class Buff;

class BuffFactory {
 public:
  // Loads every buff record; copies go into `scene`.
  BuffFactory(const Engine::Template* buff, Engine::Scene& scene);

  // A new buff without a parent, or null when no record has that id or there is no template.
  Buff* CreateBuff(int buffId);

 private:
  std::map<int, std::shared_ptr<const Data::BuffData>> _buffDataDictionary;
  const Engine::Template* _buff;
  Engine::Scene* _scene;
  DAO::Dao _dao;
};

}  // namespace Script::Buff
