#include "Assets/Script/Fight/Buff/Buff.h"

#include <string>

#include "Engine/SceneObject.h"

namespace Script::Buff {

// The picture and the label only show the buff; its count and parameter work without them.
void Buff::ShowTime(int value) {
  if (timeText) timeText->text = std::to_string(value);
}

Buff::Buff() {
  onCountChanged = [this](int nowTime) { ShowTime(nowTime); };
}

void Buff::Initialize(Engine::Picture sprite, int theId, const std::string& name, const std::string& description,
                      int theTime, float theParameter) {
  // A template without its own Buff gets one attached bare; take its picture and label then.
  if (!image) image = Object().GetComponentInChildren<Engine::Image>(true);
  if (!timeText) timeText = Object().GetComponentInChildren<Engine::TextLabel>(true);
  if (image) image->picture = sprite;
  Object().name = name;
  text = description;
  Start(theId, theTime, theParameter);
}

std::string Buff::NameOf(const std::string& recordName) {
  static const struct {
    const char* record;
    const char* name;
  } kNames[] = {{"FreeUpgradeByStop", "免费升级"},
                {"AddPlayerHurt", "强击"},
                {"AddMoneyByMove", "生财"},
                {"Defense", "护盾"},
                {"MoveSlow", "迟缓"},
                {"ReducePlayerHurt", "虚弱"}};
  for (const auto& n : kNames)
    if (recordName == n.record) return n.name;
  return recordName;
}

std::string Buff::Explain() const {
  // The form's pieces are filled in order; a missing piece leaves its mark out.
  std::string out = ExplainForm;
  const std::string pieces[] = {NameOf(Object().name), text, std::to_string(NowTime())};
  for (size_t i = 0; i < 3; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    if (size_t at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), pieces[i]);
  }
  return out;
}

bool Buff::ReduceTime() {
  if (!CountDown()) return false;
  Object().Destroy();
  return true;
}

}  // namespace Script::Buff
