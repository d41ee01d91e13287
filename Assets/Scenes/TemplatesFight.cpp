// The fight's templates: the enemy figures and their status bar (loaded by path by the enemy
// side), and the board cell, slot value and buff icon that the fight scene hands to its components.
// Figures and the status bar live in the fight world (world units, y up, 96 canvas pixels a unit);
// cells, slot values and buff icons end up on the canvas (pixels, y down).
#include <string>

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyNames.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Engine/Media.h"

namespace Scenes {

namespace {

const Engine::Color kHpText{1, 1, 1, 1};
const Engine::Color kAttackColor = Engine::Color::FromBytes(255, 150, 120);
const Engine::Color kTimerColor = Engine::Color::FromBytes(255, 225, 140);
const Engine::Color kBuffCount = Engine::Color::FromBytes(255, 240, 200);
constexpr float kBuffCountWidth = 20;

// A figure's picture is drawn in a square frame whose bottom edge has a little shadow below the
// feet; the body image is lifted so that the figure's own position is where its feet touch down.
constexpr float kFeetInFrame = 0.44f;

Engine::AnimationClip Clip(const Engine::SceneObject& root, std::string name, std::initializer_list<const char*> frames,
                           float seconds, bool loop) {
  Engine::AnimationClip clip;
  clip.name = std::move(name);
  for (const char* f : frames) clip.frames.push_back(PictureAt(root, f));
  clip.frameSeconds = seconds;
  clip.loop = loop;
  return clip;
}

// The attack clip lasts as long as the pause between the swing and the hit (0.6 s).
// The fighter and every enemy share this shape: the object itself stands at the feet and carries
// the Animator; "Body" is the picture; "Top" and "Bottom" are the markers the enemy side places by.
Engine::Image* BuildFigure(Engine::SceneObject& root, float frameSize, float headHeight, const std::string& idle,
                           const std::string& walk, std::initializer_list<const char*> attackFrames,
                           float attackSeconds) {
  Engine::Image* body = AddImage(&root, "Body", idle, {0, frameSize * kFeetInFrame, 0}, {frameSize, frameSize});
  auto* animator = root.AddComponent<Engine::Animator>();
  animator->target = body;
  animator->clips.push_back(Clip(root, "idle", {idle.c_str()}, 0.5f, true));
  Engine::AnimationClip walking = walk == idle ? Clip(root, "walk", {idle.c_str()}, 0.12f, true)
                                               : Clip(root, "walk", {walk.c_str(), idle.c_str()}, 0.12f, true);
  walking.whileFlag = "isMoving";
  animator->clips.push_back(std::move(walking));
  Engine::AnimationClip attack = Clip(root, "attack", attackFrames, attackSeconds, false);
  attack.triggerFlag = "attack";
  attack.consumesFlag = true;  // the rules set the flag and wait for the animation to take it up
  animator->clips.push_back(std::move(attack));
  root.CreateChild("Top")->localPosition = {0, headHeight, 0};
  root.CreateChild("Bottom")->localPosition = {0, 0, 0};
  return body;
}

void RegisterEnemy(Engine::AssetStore& assets, const std::string& path, const std::string& art, float frameSize,
                   float headHeight) {
  std::string idle = "Art/Enemy/" + art + "_idle.svg";
  std::string attack = "Art/Enemy/" + art + "_attack.svg";
  std::string name = path.substr(path.find('/') + 1);
  assets.RegisterTemplate(path, {name, [idle, attack, frameSize, headHeight, path](Engine::SceneObject& root) {
                                   // No walking art for the enemies: they glide in their idle pose.
                                   Engine::Image* body =
                                       BuildFigure(root, frameSize, headHeight, idle, idle, {attack.c_str()}, 0.6f);
                                   // Held, the figure tells its name and how and when it attacks.
                                   body->blocksPointer = true;
                                   auto* explain = body->Object().AddComponent<Script::Feedback::ExactValue>();
                                   explain->tipOffset = {0, -40, 0};
                                   explain->describe = [&root, path] {
                                     auto* enemy = root.GetComponent<Script::Enemy>();
                                     return enemy ? enemy->Explain(Script::EnemyNameOf(path)) : std::string();
                                   };
                                 }});
}

// The status bar sits 1.5 units above the enemy's "Top" marker (the enemy side places it there);
// its content hangs below that point so the bar reads as part of the enemy.
void BuildEnemyStatusBar(Engine::SceneObject& root) {
  auto* bar = root.AddComponent<Script::EnemyStatusBar>();
  // A dark backing under the numbers keeps them readable over any sky (the moon, a bright world).
  Engine::Image* backing = AddImage(&root, "Backing", "Art/UI/status_panel.svg", {0, -1.0f, 0}, {2.0f, 1.0f});
  // A long press on it shows the enemy's numbers in full (the attack label says "12K").
  backing->blocksPointer = true;
  auto* exact = root.AddComponent<Script::Feedback::ExactValue>();
  exact->tipOffset = {0, 170, 0};  // over the enemy, below its numbers
  exact->describe = [bar] {
    Blood* b = bar->blood.Get();
    Script::AttackTimer* timer = bar->attackTimer.Get();
    if (!b || !timer) return std::string();
    return "生命 " + std::to_string(b->GetCurrentHp()) + "/" + std::to_string(b->GetMaxHp()) + "，攻击 " +
           std::to_string(bar->attack) + "，" + std::to_string(timer->NowTime()) + "回合后出手";
  };

  Engine::SceneObject* bloodObject = root.CreateChild("Blood");
  bloodObject->localPosition = {0, -0.95f, 0};
  AddImage(bloodObject, "HpBarBg", "Art/UI/hp_bar_bg.svg", {0, 0, 0}, {1.8f, 0.24f});
  Engine::Image* effect = AddImage(bloodObject, "HpEffect", "Art/UI/hp_bar_effect.svg", {0, 0, 0}, {1.72f, 0.16f});
  Engine::Image* fill = AddImage(bloodObject, "HpFill", "Art/UI/hp_bar_fill.svg", {0, 0, 0}, {1.72f, 0.16f});
  Engine::TextLabel* hpText = AddLabel(bloodObject, "HpText", "", {0, 0.27f, 0}, {1.8f, 0.3f}, 0.24f, kHpText);
  auto* blood = bloodObject->AddComponent<Blood>();
  blood->hpImg = fill;
  blood->hpEffectImg = effect;
  blood->currentHpText = hpText;
  bar->blood = blood;

  Engine::SceneObject* attackObject = root.CreateChild("Attack");
  attackObject->localPosition = {-0.45f, -1.3f, 0};
  AddImage(attackObject, "Icon", "Art/UI/attack_icon.svg", {-0.2f, 0, 0}, {0.32f, 0.32f});
  Engine::TextLabel* attackLabel = AddLabel(attackObject, "AttackText", "", {0.2f, 0, 0}, {0.5f, 0.32f}, 0.26f,
                                            kAttackColor, Engine::TextAlign::Left);
  auto* attackText = attackLabel->Object().AddComponent<Script::TextUI>();
  attackText->text = attackLabel;
  bar->attackText = attackText;

  Engine::SceneObject* timerObject = root.CreateChild("AttackTimer");
  timerObject->localPosition = {0.45f, -1.3f, 0};
  Engine::Image* timerIcon = AddImage(timerObject, "Icon", "Art/UI/timer_icon.svg", {-0.2f, 0, 0}, {0.32f, 0.32f});
  Engine::TextLabel* timerLabel =
      AddLabel(timerObject, "TimeText", "", {0.2f, 0, 0}, {0.5f, 0.32f}, 0.26f, kTimerColor, Engine::TextAlign::Left);
  auto* timer = timerObject->AddComponent<Script::AttackTimer>();
  timer->attackTimeImage = timerIcon;
  timer->text = timerLabel;
  bar->attackTimer = timer;
}

// One board cell: its background, and the selection sign drawn a little larger around it.
void BuildCell(Engine::SceneObject& root) {
  root.size = {kCellSize, kCellSize};
  auto* sprite = root.AddComponent<Engine::Image>();
  sprite->picture = PictureAt(root, "Art/Board/cell.svg");
  Engine::Image* sign =
      AddImage(&root, "beSelectSign", "Art/Board/select.svg", {0, 0, 0}, {kCellSize + 12, kCellSize + 12});
  sign->Object().SetActive(false);
  auto* slot = root.AddComponent<Script::MoveTable::RucksackSlot>();
  slot->sprite = sprite;
  slot->beSelectSign = &sign->Object();
}

// A slot value is a picture inside its cell; the factory adds the kind and sets the picture.
void BuildSlotValue(Engine::SceneObject& root) {
  root.size = {kCellSize - 8, kCellSize - 8};
  root.AddComponent<Engine::Image>();
}

// A buff icon with its turn count in the lower right corner.
void BuildBuff(Engine::SceneObject& root) {
  root.size = {kBuffSize, kBuffSize};
  auto* icon = root.AddComponent<Engine::Image>();
  icon->blocksPointer = true;  // held, it explains itself
  // On a badge beside the icon's lower right corner, in the gap before the next one: never over
  // the picture.
  Engine::Image* badge = AddImage(&root, "TimeBadge", "Art/Board/level.svg",
                                  {kBuffSize / 2 + kBuffCountWidth / 2, kBuffSize * 0.22f, 0}, {kBuffCountWidth, 22});
  Engine::TextLabel* count =
      AddLabel(&badge->Object(), "TimeText", "", {0, 0, 0}, {kBuffCountWidth, 22}, 16, kBuffCount);
  auto* buff = root.AddComponent<Script::Buff::Buff>();
  auto* explain = root.AddComponent<Script::Feedback::ExactValue>();
  explain->describe = [buff] { return buff->Explain(); };
  buff->image = icon;
  buff->timeText = count;
}

}  // namespace

void RegisterFightTemplates(Engine::AssetStore& assets) {
  RegisterEnemyTemplates(assets);
  RegisterBoardTemplates(assets);
  RegisterPropTemplates(assets);
  RegisterShopTemplates(assets);
}

void RegisterEnemyTemplates(Engine::AssetStore& assets) {
  assets.RegisterTemplate(kEnemyStatusBarPath, {"EnemyStatusBar", BuildEnemyStatusBar});
  // Every enemy figure: its template path, its pictures (Art/Enemy/<art>_idle.svg and _attack.svg),
  // the size of its square frame and the height of its "Top" marker above the feet (world units).
  struct Figure {
    const char* path;
    const char* art;
    float frameSize;
    float headHeight;
  };
  static const Figure kFigures[] = {
      {"Enemy/Slime", "slime", 1.35f, 1.05f},
      {"Enemy/Goblin", "goblin", 1.5f, 1.35f},
      {"Enemy/Wolf", "wolf", 1.5f, 1.2f},
      {"Enemy/Golem", "golem", 1.7f, 1.6f},
      {"Enemy/Treant", "treant", 1.6f, 1.55f},
      {"Enemy/Scorpion", "scorpion", 1.5f, 1.25f},
      {"Enemy/Mummy", "mummy", 1.45f, 1.35f},
      {"Enemy/Yeti", "yeti", 1.7f, 1.6f},
      {"Enemy/IceWisp", "ice_wisp", 1.4f, 1.35f},
      {"Enemy/FireImp", "fire_imp", 1.45f, 1.45f},
      {"Enemy/Toad", "toad", 1.5f, 1.1f},
      {"Enemy/BogGhost", "bog_ghost", 1.45f, 1.4f},
      {"Enemy/StormEagle", "storm_eagle", 1.55f, 1.5f},
      {"Enemy/Gargoyle", "gargoyle", 1.6f, 1.55f},
      {"Enemy/Wraith", "wraith", 1.6f, 1.6f},
      {"Enemy/DemonLord", "demon_lord", 1.85f, 1.7f},
  };
  for (const Figure& f : kFigures) RegisterEnemy(assets, f.path, f.art, f.frameSize, f.headHeight);
}

void RegisterBoardTemplates(Engine::AssetStore& assets) {
  assets.RegisterTemplate(kCellTemplatePath, {"RucksackSlot", BuildCell});
  assets.RegisterTemplate(kSlotValueTemplatePath, {"SlotValue", BuildSlotValue});
  assets.RegisterTemplate(kBuffTemplatePath, {"Buff", BuildBuff});
}

void BuildFighterFigure(Engine::SceneObject& root) {
  BuildFigure(root, 1.5f, 1.35f, "Art/Fighter/fighter_idle.svg", "Art/Fighter/fighter_walk.svg",
              {"Art/Fighter/fighter_attack_1.svg", "Art/Fighter/fighter_attack_2.svg"}, 0.3f);
}

}  // namespace Scenes
