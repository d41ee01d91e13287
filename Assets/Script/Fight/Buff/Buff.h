// Buff: one held buff, an icon with its turn count in the buff bar. Its numbers (id, time,
// parameter, the turns left) and their rules are the BuffCount below it; the icon shows the count.
#pragma once
#include <string>

#include "Assets/Script/Fight/Rules/BuffCount.h"
#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script::Buff {

class Buff : public Engine::Component, public Rules::BuffCount {
 public:
  // id (its BuffType value), time (the full count: the record's defaultTime + 1) and parameter
  // are the BuffCount's.
  Engine::Ref<Engine::TextLabel> timeText;
  Engine::Ref<Engine::Image> image;
  std::string text;  // the record's description

  Buff();

  void Initialize(Engine::Picture sprite, int id, const std::string& name, const std::string& description, int time,
                  float parameter);
  // One turn down; at 0 or below the icon is destroyed and the answer is true.
  bool ReduceTime();
  // AddTime (a positive value only), Refresh (the label catches up at the next count-down),
  // NowTime and SetNowTime are the BuffCount's.
  // What a long press on the icon says: its name, its effect and the turns left.
  std::string Explain() const;
  // The player's name of a buff by its record name ("Defense" is "护盾"); the record name itself
  // when the game has none for it.
  static std::string NameOf(const std::string& recordName);
  static constexpr const char* ExplainForm = "{0}：{1}\n还剩 {2} 回合";

 private:
  void ShowTime(int value);
};

}  // namespace Script::Buff
