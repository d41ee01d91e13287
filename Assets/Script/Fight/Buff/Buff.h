// Buff: one held buff, an icon with its turn count in the buff bar.
#pragma once
#include <string>

#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script::Buff {

class Buff : public Engine::Component {
 public:
  int id = 0;  // its BuffType value
  Engine::Ref<Engine::TextLabel> timeText;
  Engine::Ref<Engine::Image> image;
  std::string text;  // the record's description
  int time = 0;      // the full count: the record's defaultTime + 1
  float parameter = 0;

  void Initialize(Engine::Picture sprite, int id, const std::string& name, const std::string& description, int time,
                  float parameter);
  // One turn down; at 0 or below the icon is destroyed and the answer is true.
  bool ReduceTime();
  // Only a positive value lengthens the buff.
  void AddTime(int value);
  // Back to the full count (the label catches up at the next count-down).
  void Refresh();
  int NowTime() const { return _nowTime; }
  // What a long press on the icon says: its name, its effect and the turns left.
  std::string Explain() const;
  // The player's name of a buff by its record name ("Defense" is "护盾"); the record name itself
  // when the game has none for it.
  static std::string NameOf(const std::string& recordName);
  static constexpr const char* ExplainForm = "{0}：{1}\n还剩 {2} 回合";

 private:
  void ShowTime(int value);
  int _nowTime = 0;
};

}  // namespace Script::Buff
