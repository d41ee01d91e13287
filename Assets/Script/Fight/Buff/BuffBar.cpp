/*
 * Keeps one icon per buff id in a map of references. An icon can be gone while its entry remains,
 * so the lookups, the count-down and the listing all treat an entry that leads to no buff as not
 * held.
 */
#include "Assets/Script/Fight/Buff/BuffBar.h"

#include <vector>

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Buff/BuffFactory.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/SceneObject.h"

namespace Script::Buff {

BuffBar::BuffBar() = default;
BuffBar::~BuffBar() = default;

void BuffBar::OnCreate() {
  Tool::CheckRequired("BuffBar", {{"buffTemplate", buffTemplate}});
  _buffFactory = std::make_unique<BuffFactory>(buffTemplate, GetScene());
}

void BuffBar::AddBuff(int id) {
  if (auto it = buffDictionary.find(id); it != buffDictionary.end()) {
    if (Buff* held = it->second.Get()) {
      held->Refresh();  // buffs of one kind never stack
      return;
    }
    // The entry outlived its icon: it is dropped and a new buff is built below.
    buffDictionary.erase(it);
  }
  // Covers a buff gained before OnCreate has run.
  if (!_buffFactory) _buffFactory = std::make_unique<BuffFactory>(buffTemplate, GetScene());
  Buff* buff = _buffFactory->CreateBuff(id);
  if (!buff) return;
  buffDictionary[id] = buff;
  buff->Object().SetParent(&Object());
  buff->Object().localScale = {1, 1, 1};
}

void BuffBar::UpdateBuff() {
  // Ended ids are gathered first, because erasing an entry inside the loop would invalidate the
  // iterator it stands on. ReduceTime has already destroyed the icon's object, so only the entry
  // is left to drop.
  std::vector<int> ended;
  for (auto& [id, ref] : buffDictionary) {
    Buff* buff = ref.Get();
    if (!buff || buff->ReduceTime()) ended.push_back(id);
  }
  for (int id : ended) buffDictionary.erase(id);
}

bool BuffBar::TryGetBuffParameter(BuffType buffType, float& parameter) {
  if (Buff* buff = GetBuff(static_cast<int>(buffType))) {
    parameter = buff->parameter;
    return true;
  }
  parameter = 0;
  return false;
}

void BuffBar::AddAllBuffTime(int time) {
  for (auto& [id, ref] : buffDictionary)
    if (Buff* buff = ref.Get()) buff->AddTime(time);
}

std::vector<Buff*> BuffBar::HeldBuffs() const {
  std::vector<Buff*> out;
  for (const auto& [id, ref] : buffDictionary)
    if (Buff* buff = ref.Get()) out.push_back(buff);
  return out;
}

Buff* BuffBar::GetBuff(int id) const {
  auto it = buffDictionary.find(id);
  return it == buffDictionary.end() ? nullptr : it->second.Get();
}

}  // namespace Script::Buff
