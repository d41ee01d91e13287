#include "Assets/Scenes/Fight/GuidePanel.h"

#include <string>

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Guide/FightGuide.h"

namespace Scenes::Fight {

namespace {

struct PageText {
  const char* name;
  const char* icon;
  const char* title;
  const char* body;
  Engine::Vec3 position;  // the page's centre on the canvas
  Engine::Vec2 size;
  const char* arrow;  // towards what the page explains
  Engine::Vec3 arrowPosition;
  Engine::Vec2 arrowSize;
};

// The fighter's number stands near canvas (100, 167), the enemy's countdown near (480, 205), the
// board below canvas y 480; every page keeps clear of the top bar and the buff row.
const PageText kPages[] = {
    {"Attribute",
     "Art/UI/attribute.svg",
     "你的属性",
     "你头上的数字就是属性，右上角拳头旁也有：它既是攻击力也是生命，被打到0就输了。",
     {365, 250, 0},
     {320, 200},
     "Art/UI/guide_arrow_left.svg",
     {-172, -83, 0},
     {24, 30}},
    {"Enemy",
     "Art/UI/timer_icon.svg",
     "敌人的回合",
     "沙漏是敌人的倒计时，你每行动一次就减1；到0时敌人走过来打你，伤害是剑旁的数字。",
     {175, 250, 0},
     {320, 200},
     "Art/UI/guide_arrow_right.svg",
     {172, -45, 0},
     {24, 30}},
    {"Board",
     "Art/Board/select.svg",
     "转盘",
     "点「移动」前进1到5格，停下的格子会生效。长按格子或道具，可以看它的说明。",
     {270, 285, 0},
     {420, 170},
     "Art/UI/guide_arrow_down.svg",
     {0, 98, 0},
     {30, 24}},
};

}  // namespace

GuidePanel BuildGuidePanel(FightBuild& b) {
  Engine::SceneObject* root = b.canvas->CreateChild("FightGuide");
  auto* guide = root->AddComponent<Script::Guide::FightGuide>();
  const int count = static_cast<int>(std::size(kPages));
  for (int i = 0; i < count; ++i) {
    const PageText& t = kPages[i];
    // A tap anywhere on the page turns to the next (the guide takes the taps its pages catch).
    Engine::Image* page = AddImage(root, t.name, "Art/UI/panel.svg", t.position, t.size);
    page->blocksPointer = true;
    Engine::SceneObject* o = &page->Object();
    const float left = -t.size.x / 2, top = -t.size.y / 2;
    AddImage(o, "Icon", t.icon, {left + 30, top + 28, 0}, {30, 30});
    AddLabel(o, "Title", t.title, {left + 50 + 110, top + 28, 0}, {220, 34}, 26, kGold, Engine::TextAlign::Left);
    AddLabel(o, "Body", t.body, {0, top + 50 + (t.size.y - 88) / 2, 0}, {t.size.x - 36, t.size.y - 88}, 21, kSoft,
             Engine::TextAlign::Left);
    AddLabel(o, "Pager", std::to_string(i + 1) + "/" + std::to_string(count), {left + 40, -top - 20, 0}, {60, 26}, 19,
             kSoft, Engine::TextAlign::Left);
    AddLabel(o, "Next", i + 1 < count ? "下一步 ›" : "开始战斗 ›", {-left - 70, -top - 20, 0}, {130, 28}, 22, kGold,
             Engine::TextAlign::Right);
    AddImage(o, "Arrow", t.arrow, t.arrowPosition, t.arrowSize);
    guide->pages.push_back(o);
  }

  return {guide};
}

}  // namespace Scenes::Fight
