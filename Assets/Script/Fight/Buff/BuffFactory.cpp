/*
 * Indexes the buff records by id once, at construction, then copies the template into the scene
 * for each request and fills the copy from the matching record.
 */
#include "Assets/Script/Fight/Buff/BuffFactory.h"

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Script::Buff {

// Only pointers to the template and the scene are kept, so both must outlive the factory.
BuffFactory::BuffFactory(const Engine::Template* buff, Engine::Scene& scene)
    : _buff(buff), _scene(&scene), _dao(scene.GetGame().Assets()) {
  for (auto& data : _dao.GetBuffData()) {
    if (!data) continue;
    if (!_buffDataDictionary.emplace(data->id, data).second)
      Engine::Log::Error("BuffFactory: two buff records share the id " + std::to_string(data->id) +
                         "; the first is kept");
  }
}

Buff* BuffFactory::CreateBuff(int buffId) {
  auto it = _buffDataDictionary.find(buffId);
  // Tested before Instantiate, so an unknown id leaves no stray object in the scene.
  if (it == _buffDataDictionary.end() || !_buff) return nullptr;
  const Data::BuffData& data = *it->second;
  Engine::SceneObject* object = _scene->Instantiate(*_buff);
  Buff* buff = object->GetComponent<Buff>();
  if (!buff) buff = object->AddComponent<Buff>();
  buff->Initialize(data.sprite, data.id, data.name, data.description, data.defaultTime, data.parameter);
  return buff;
}

}  // namespace Script::Buff
