// BuffBar: the buffs the fighter holds, as icons with turn counts; counted down once per turn and
// looked up by kind where the rules apply them.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Assets/Script/Fight/Buff/BuffType.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Template.h"

namespace Script::Buff {

class Buff;
class BuffFactory;

class BuffBar : public Engine::Component {
 public:
  const Engine::Template* buffTemplate = nullptr;  // set in the scene: copied for each new buff

  BuffBar();
  ~BuffBar() override;

  // Gains the buff with that id; a held one only gets its full count back.
  void AddBuff(int id);
  // The count-down of one turn; buffs that run out are removed.
  void UpdateBuff();
  // True when a buff of that kind is held; parameter is its strength, or 0 when none is held.
  bool TryGetBuffParameter(BuffType buffType, float& parameter);
  void AddAllBuffTime(int time);
  // The held buff with that id, or null.
  Buff* GetBuff(int id) const;
  // Every held buff, by id.
  std::vector<Buff*> HeldBuffs() const;

  void OnCreate() override;

 private:
  std::map<int, Engine::Ref<Buff>> buffDictionary;
  std::unique_ptr<BuffFactory> _buffFactory;
};

}  // namespace Script::Buff
