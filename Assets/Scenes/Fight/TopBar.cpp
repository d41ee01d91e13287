#include "Assets/Scenes/Fight/TopBar.h"

#include <algorithm>
#include <string>

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

namespace {

// Shows the fighter's attribute at the top as well: the label above the fighter hides while the
// fighter attacks, and the player should always see how much life is left. A defeat leaves the
// attribute at 0 or below; the top shows 0 then, as "no life left" reads better than a debt.
class AttributeMirror : public Engine::Component {
 public:
  Engine::Ref<Script::TextUI> text;
  bool AtRest() const override { return true; }  // follows the fighter's number
  void OnUpdate(float) override {
    Script::Player* player = Script::FightContext::Of(GetScene()).player.Get();
    if (!player || !text) return;
    int attribute = std::max(0, player->Attribute());
    if (shown_ && attribute == last_) return;  // the label is rewritten only when the number moves
    text->ShowText(attribute);
    last_ = attribute;
    shown_ = true;
  }

 private:
  int last_ = 0;
  bool shown_ = false;
};

// "世界1 关卡3/8": where the run stands in its world, following the level flow.
class LevelLabel : public Engine::Component {
 public:
  Engine::Ref<Script::LevelMgr> levelMgr;
  Engine::Ref<Engine::TextLabel> text;
  bool AtRest() const override { return true; }  // follows the level flow
  void OnStart() override { Script::Adopt(levelMgr, Script::FightContext::Of(GetScene()).levelMgr); }
  void OnUpdate(float) override {
    if (!levelMgr || !text) return;
    int world = levelMgr->WorldId();
    int count = levelMgr->EnemyCount();
    // The level is counted from 0 and, after the world's last enemy, is not moved on.
    int level = std::min(levelMgr->NowLevel() + 1, count);
    if (world == world_ && count == count_ && level == level_) return;
    world_ = world;
    count_ = count;
    level_ = level;
    text->text =
        count > 0 ? "世界" + std::to_string(world) + " 关卡" + std::to_string(level) + "/" + std::to_string(count) : "";
  }

 private:
  int world_ = -1;
  int count_ = -1;
  int level_ = -1;
};

}  // namespace

TopBar BuildTopBar(FightBuild& b) {
  TopBar top;
  Engine::SceneObject* moneyBox =
      &AddImage(b.canvas, "Money", "Art/UI/hint_panel.svg", {100, kTopBarY, 0}, {170, 50})->Object();
  AddImage(moneyBox, "Coin", "Art/UI/coin.svg", {-58, 0, 0}, {36, 36});
  top.moneyText = AddNumber(moneyBox, "MoneyText", {18, 0, 0}, {110, 44}, 30, kGold);
  // A long press shows the numbers in full where the labels say "12K".
  moneyBox->GetComponent<Engine::Image>()->blocksPointer = true;
  moneyBox->AddComponent<Script::Feedback::ExactValue>()->describe = [&scene = b.scene] {
    Script::Player* player = Script::FightContext::Of(scene).player.Get();
    return player ? "金币 " + std::to_string(player->Money()) : std::string();
  };

  Engine::SceneObject* attributeBox =
      &AddImage(b.canvas, "Attribute", "Art/UI/hint_panel.svg", {440, kTopBarY, 0}, {170, 50})->Object();
  AddImage(attributeBox, "Icon", "Art/UI/attribute.svg", {-58, 0, 0}, {36, 36});
  auto* mirror = attributeBox->AddComponent<AttributeMirror>();
  top.attributeText = AddNumber(attributeBox, "AttributeText", {18, 0, 0}, {110, 44}, 30, kGold);
  mirror->text = top.attributeText;
  attributeBox->GetComponent<Engine::Image>()->blocksPointer = true;
  attributeBox->AddComponent<Script::Feedback::ExactValue>()->describe = [&scene = b.scene] {
    Script::Player* player = Script::FightContext::Of(scene).player.Get();
    if (!player) return std::string();
    return "属性 " + std::to_string(std::max(0, player->Attribute())) + "（攻击力和生命）";
  };

  Engine::SceneObject* levelBox =
      &AddImage(b.canvas, "Level", "Art/UI/hint_panel.svg", {100, kLevelRowY, 0}, {170, 34})->Object();
  auto* level = levelBox->AddComponent<LevelLabel>();
  top.levelText = AddLabel(levelBox, "LevelText", "", {0, 0, 0}, {160, 30}, 21, kSoft);
  level->text = top.levelText;

  b.Link([top](const FightParts& p) { p.managers.player->moneyText = top.moneyText; });
  return top;
}

}  // namespace Scenes::Fight
