/*
 * Finds an enemy's Chinese display name by looking up the last part of its template path in a
 * fixed table.
 */
#include "Assets/Script/Fight/Enemy/EnemyNames.h"

namespace Script {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so "Slime" stays whole; "Enemy/Slime"
// is cut from index 6.
std::string EnemyNameOf(const std::string& templatePath) {
  static const struct {
    const char* path;
    const char* name;
  } kNames[] = {
      {"Slime", "史莱姆"},      {"Goblin", "哥布林"},    {"Wolf", "灰狼"},    {"Golem", "石巨人"},
      {"Treant", "树精"},       {"Scorpion", "毒蝎"},    {"Mummy", "木乃伊"}, {"Yeti", "雪怪"},
      {"IceWisp", "冰灵"},      {"FireImp", "火焰小鬼"}, {"Toad", "毒蟾"},    {"BogGhost", "沼泽幽魂"},
      {"StormEagle", "风暴鹰"}, {"Gargoyle", "石像鬼"},  {"Wraith", "怨灵"},  {"DemonLord", "魔王"},
  };
  // "Enemy/Slime" or the template's own name "Slime".
  const std::string name = templatePath.substr(templatePath.rfind('/') + 1);
  // The comparison is exact, case included, so "slime" gets the general name.
  for (const auto& n : kNames)
    if (name == n.path) return n.name;
  return "敌人";
}

}  // namespace Script
