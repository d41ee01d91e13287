// Scene 1: the world-select screen, top to bottom: the banked world money, the title artwork, the
// world picture between the paging arrows, the way into the world and the way to the equipment
// screen. The equipment screen opens over it; the cover and the opening clip lie over everything.
#include <string>

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Scenes/SeedPanel.h"
#include "Assets/Scenes/SettingsPanel.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/Feedback/PressFeedback.h"
#include "Assets/Script/Fight/TipUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Equipment/EquipmentShowAndHide.h"
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"
#include "Assets/Script/Select/Equipment/LevelUpFlash.h"
#include "Assets/Script/Select/Init.h"
#include "Assets/Script/Select/SeedEntry.h"
#include "Assets/Script/Select/WorldInfo.h"
#include "Assets/Script/StartupAnimation.h"

namespace Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kSoft = Color::FromBytes(210, 220, 255);
const Color kDim{0, 0, 0, 0.7f};

constexpr float kWorldY = 480;
// Distance between the centres of neighbouring equipment rows: the row height of 96 plus a gap of
// 6.
constexpr float kRowPitch = 102;

// The title artwork: the board's ring with the marker running once around it when flag 1 is
// set (the start-up animation sets it), then a slow glow.
Engine::Animator* AddTitle(SceneObject* canvas, Vec3 position, float size) {
  Engine::Image* title = AddImage(canvas, "Title", "Art/Select/title_idle_0.svg", position, {size, size});
  auto* animator = title->Object().AddComponent<Engine::Animator>();
  Engine::AnimationClip idle;
  idle.name = "idle";
  idle.frames = {PictureAt(*canvas, "Art/Select/title_idle_0.svg"), PictureAt(*canvas, "Art/Select/title_idle_1.svg")};
  idle.frameSeconds = 0.6f;
  Engine::AnimationClip intro;
  intro.name = "intro";
  for (int k = 0; k < 12; ++k)
    intro.frames.push_back(PictureAt(*canvas, "Art/Select/title_" + std::to_string(k) + ".svg"));
  intro.frameSeconds = 0.08f;
  intro.loop = false;
  intro.triggerFlagId = Script::StartupAnimation::TitleFlag;
  intro.consumesFlag = true;
  animator->clips = {idle, intro};
  return animator;
}

// One row of the equipment screen: picture, level, explanation, the paid and the free upgrade.
void BuildEquipmentItem(SceneObject& root) {
  root.size = {490, 96};
  root.AddComponent<Engine::Image>()->picture = PictureAt(root, "Art/Select/equip_row.svg");
  auto* item = root.AddComponent<Script::Select::EquipmentItem>();
  item->equipmentImage = AddImage(&root, "EquipmentImage", "Art/Equipment/equip_0.svg", {-195, 0, 0}, {64, 64});
  // Held, the equipment's picture tells what the row's equipment does now and at the next level.
  item->equipmentImage->blocksPointer = true;
  item->equipmentImage->Object().AddComponent<Script::Feedback::ExactValue>()->describe = [item] {
    return item->Explain();
  };
  AddLabel(&root, "LevelCaption", "等级", {-128, -20, 0}, {60, 24}, 18, kSoft);
  item->nowLevelText = AddLabel(&root, "NowLevelText", "0", {-128, 12, 0}, {64, 34}, 28, kGold);
  item->explainText = AddLabel(&root, "ExplainText", "", {-2, 0, 0}, {180, 84}, 20, kSoft, Engine::TextAlign::Left);

  Engine::Button* money = AddButton(&root, "MoneyButton", "Art/Select/price_button.svg", "", {170, -22, 0}, {132, 44});
  AddImage(&money->Object(), "Coin", "Art/UI/coin.svg", {-40, 0, 0}, {24, 24});
  item->moneyText = AddLabel(&money->Object(), "MoneyText", "0", {14, 0, 0}, {84, 36}, 24, {0, 0, 0, 1});
  item->moneyButton = money;
  Engine::Button* ad = AddButton(&root, "AdButton", "Art/Select/button_green.svg", "", {170, 24, 0}, {132, 40});
  AddImage(&ad->Object(), "VideoIcon", "Art/Select/video_icon.svg", {-38, 0, 0}, {30, 30});
  AddLabel(&ad->Object(), "Text", "免费", {14, 0, 0}, {70, 32}, 22);
  item->adButton = ad;

  money->AddListener(item, [item] { item->MoneyUpgrade(); });
  ad->AddListener(item, [item] { item->ADUpgrade(); });
}

}  // namespace

// The TipUI component sits on the outer object, while the panel and its opacity group are a child.
// The panel can therefore be faded or switched off without switching off the object that holds the
// component.
Script::TipUI* AddTipUI(Engine::SceneObject* canvas, Engine::Vec3 position) {
  Engine::SceneObject* tipObject = canvas->CreateChild("TipUI");
  tipObject->localPosition = position;
  auto* tip = tipObject->AddComponent<Script::TipUI>();
  Engine::Image* panel = AddImage(tipObject, "HintPanel", "Art/UI/hint_panel.svg", {0, 0, 0}, {360, 70});
  auto* group = panel->Object().AddComponent<Engine::OpacityGroup>();
  Engine::TextLabel* text = AddLabel(&panel->Object(), "HintText", "", {0, 0, 0}, {340, 60}, 30);
  tip->hintPanel = &panel->Object();
  tip->hintText = text;
  tip->opacityGroup = group;
  return tip;
}

// Has to run before BuildSelectScene, which looks the row template up by the same path;
// RegisterAll registers the templates ahead of the scenes.
void RegisterSelectTemplates(Engine::AssetStore& assets) {
  assets.RegisterTemplate(kEquipmentItemTemplatePath, Engine::Template{"EquipmentItem", BuildEquipmentItem});
}

namespace {

// The world on display, the arrows either side, the way in and the way to the equipment.
struct Selection {
  SceneObject* panel;
  Engine::Image* worldImage;
  Engine::Button *left, *right, *enter, *openEquipment;
};

Selection AddSelection(SceneObject* canvas) {
  SceneObject* panel = canvas->CreateChild("Panel");
  Engine::Image* worldImage = AddImage(panel, "WorldImage", "Art/Select/world_1.svg", {270, kWorldY, 0}, {380, 266});
  Engine::Button* left = AddButton(panel, "LeftButton", "Art/Select/arrow_left.svg", "", {42, kWorldY, 0}, {72, 72});
  Engine::Button* right =
      AddButton(panel, "RightButton", "Art/Select/arrow_right.svg", "", {498, kWorldY, 0}, {72, 72});
  Engine::Button* enter =
      AddButton(panel, "EnterButton", "Art/UI/button.svg", "进入世界", {270, 690, 0}, {300, 88}, 38);
  Engine::Button* openEquipment =
      AddButton(panel, "EquipmentButton", "Art/UI/button_blue.svg", "", {270, 800, 0}, {260, 76});
  AddImage(&openEquipment->Object(), "Icon", "Art/Select/equip_icon.svg", {-62, 0, 0}, {48, 48});
  AddLabel(&openEquipment->Object(), "Text", "装备", {20, 0, 0}, {120, 60}, 34);
  panel->SetActive(false);  // shown when no run is resumed
  return {panel, worldImage, left, right, enter, openEquipment};
}

// The world's name over its picture, what a long press on the picture says, and the locked next
// world: a lock where the right arrow stands when there is none, and what opens it under the
// picture.
Script::Select::WorldInfo* AddWorldInfo(const Selection& selection) {
  SceneObject* panel = selection.panel;
  auto* info = panel->AddComponent<Script::Select::WorldInfo>();
  info->nameText = AddLabel(panel, "WorldName", "", {270, kWorldY - 152, 0}, {380, 36}, 26, kGold);
  selection.worldImage->blocksPointer = true;
  selection.worldImage->Object().AddComponent<Script::Feedback::ExactValue>()->describe = [info] {
    return info->Explain();
  };
  SceneObject* locked = panel->CreateChild("LockedWorld");
  Engine::Image* lock = AddImage(locked, "Lock", "Art/Select/lock.svg", {498, kWorldY, 0}, {56, 56});
  lock->blocksPointer = true;
  auto* explainLock = lock->Object().AddComponent<Script::Feedback::ExactValue>();
  explainLock->tipOffset = {0, 110, 0};
  explainLock->describe = [info] { return info->ExplainLocked(); };
  info->lockedText = AddLabel(locked, "LockedText", "", {270, kWorldY + 150, 0}, {440, 30}, 19, kSoft);
  info->locked = locked;
  locked->SetActive(false);
  return info;
}

struct EquipmentScreen {
  SceneObject* object;
  Engine::Button* close;
  Script::Select::EquipmentUpgradeBar* upgradeBar;
};

EquipmentScreen AddEquipmentScreen(SceneObject* canvas) {
  Engine::Image* dim = AddImage(canvas, "EquipmentBar", "", {270, 480, 0}, {540, 960}, kDim);
  dim->blocksPointer = true;
  SceneObject* equipmentObject = &dim->Object();
  AddImage(equipmentObject, "Panel", "Art/Select/equip_panel.svg", {0, 30, 0}, {520, 880});
  AddLabel(equipmentObject, "Caption", "装备升级", {0, -370, 0}, {300, 56}, 40, kGold);
  Engine::Button* close =
      AddButton(equipmentObject, "CloseButton", "Art/UI/button_blue.svg", "×", {215, -370, 0}, {56, 50}, 34);
  SceneObject* content = equipmentObject->CreateChild("Content");
  content->localPosition = {0, 190 - 480, 0};  // the first row's centre
  auto* rows = content->AddComponent<Engine::GridLayout>();
  rows->columns = 1;
  rows->cellSize = {490, 96};
  rows->spacing = {0, kRowPitch - 96};
  AddLabel(equipmentObject, "Footer", "冒险结束时存入世界金币\n看视频可免费升一级", {0, 400, 0}, {460, 60}, 20, kSoft);
  auto* upgradeBar = equipmentObject->AddComponent<Script::Select::EquipmentUpgradeBar>();
  upgradeBar->content = content;
  upgradeBar->equipmentItemTemplate = canvas->GetScene().GetGame().Assets().FindTemplate(kEquipmentItemTemplatePath);
  equipmentObject->SetActive(false);

  return {equipmentObject, close, upgradeBar};
}

// The banked world money, over the equipment screen too.
Engine::TextLabel* AddWorldMoney(SceneObject* canvas) {
  SceneObject* moneyBox = &AddImage(canvas, "WorldMoney", "Art/UI/hint_panel.svg", {440, 36, 0}, {180, 48})->Object();
  AddImage(moneyBox, "Coin", "Art/UI/coin.svg", {-62, 0, 0}, {34, 34});
  return AddLabel(moneyBox, "WorldMoneyText", "0", {16, 0, 0}, {120, 40}, 28, kGold);
}

// The cover shown as the scene opens, and the opening clip over it.
struct Opening {
  Engine::Image* black;
  Engine::Image* startMove;
};

Opening AddOpening(SceneObject* canvas) {
  Engine::Image* black = AddImage(canvas, "Black", "Art/Select/cover.svg", {270, 480, 0}, {540, 960});
  black->blocksPointer = true;
  Engine::Image* startMove = AddImage(canvas, "StartMove", "", {270, 480, 0}, {540, 960}, Color::FromBytes(11, 16, 38));
  startMove->blocksPointer = true;  // a tap on the clip skips it and reaches nothing below
  auto* video = startMove->Object().AddComponent<Engine::VideoPlayer>();
  video->clip = canvas->GetScene().GetGame().Assets().GetClip("Video/opening.gif");
  startMove->Object().SetActive(false);

  return {black, startMove};
}

// The way to the history screen: the runs played, their figures and recordings.
void AddHistoryButton(SceneObject* canvas) {
  SceneObject* panel = canvas->Find("Panel");
  Engine::Button* history =
      AddButton(panel ? panel : canvas, "HistoryButton", "Art/UI/button_blue.svg", "记录", {190, 36, 0}, {116, 44}, 26);
  Engine::Game& game = canvas->GetScene().GetGame();
  history->AddListener(history, [&game] { game.LoadScene(Script::HistoryScene); });
}

// The screen's components, wired to what the scene shows.
void AddSelectManagers(Engine::Scene& scene, const Selection& selection, const EquipmentScreen& equipment,
                       Engine::TextLabel* worldMoneyText, const Opening& opening, Engine::Animator* titleAnimator) {
  SceneObject* managers = scene.CreateObject("Select");
  auto* init = managers->CreateChild("Init")->AddComponent<Script::Select::Init>();
  init->image = selection.worldImage;
  for (int w = 1; w <= Script::KeepFileMgr::MaxWorld; ++w)
    init->sprites.push_back(PictureAt(scene, "Art/Select/world_" + std::to_string(w) + ".svg"));
  init->black = &opening.black->Object();
  init->panel = selection.panel;
  init->leftButton = &selection.left->Object();
  init->rightButton = &selection.right->Object();
  init->worldMoneyText = worldMoneyText;
  AddWorldInfo(selection)->init = init;
  selection.left->AddListener(init, [init] { init->Left(); });
  selection.right->AddListener(init, [init] { init->Right(); });
  selection.enter->AddListener(init, [init] { init->EnterWorld(); });

  auto* showAndHide =
      managers->CreateChild("EquipmentShowAndHide")->AddComponent<Script::Select::EquipmentShowAndHide>();
  showAndHide->equipmentBar = equipment.object;
  selection.openEquipment->AddListener(showAndHide, [showAndHide] { showAndHide->ShowUI(); });
  equipment.close->AddListener(showAndHide, [showAndHide] { showAndHide->HideUI(); });

  // A click for every press, as in the fight, and an equipment level bought heard and seen.
  SceneObject* feedback = managers->CreateChild("Feedback");
  feedback->AddComponent<Script::Feedback::PressFeedback>()->clickSound =
      AddSound(feedback, "Click", "Audio/click.wav");
  auto* flash = feedback->AddComponent<Script::Select::LevelUpFlash>();
  flash->upgradeBar = equipment.upgradeBar;
  flash->buySound = AddSound(feedback, "Buy", "Audio/buy.wav");

  auto* startup = managers->CreateChild("StartupAnimation")->AddComponent<Script::StartupAnimation>();
  startup->animator = titleAnimator;
  startup->StartMove = &opening.startMove->Object();
}

}  // namespace

void BuildSelectScene(Engine::Scene& scene) {
  AddMusic(scene, "Audio/music_select.ogg");
  SceneObject* canvas = AddCanvas(scene);
  AddImage(canvas, "Background", "Art/Select/select_bg.svg", {270, 480, 0}, {540, 960});
  Engine::Animator* titleAnimator = AddTitle(canvas, {270, 150, 0}, 180);
  AddLabel(canvas, "TitleText", "Ring Fight", {270, 272, 0}, {500, 70}, 54, kGold);
  const Selection selection = AddSelection(canvas);
  AddHistoryButton(canvas);  // before the keys, which put its key cap under it
  const EquipmentScreen equipment = AddEquipmentScreen(canvas);
  Engine::TextLabel* worldMoneyText = AddWorldMoney(canvas);
  equipment.upgradeBar->worldMoneyText = worldMoneyText;
  AddSelectSettings(canvas);
  // Where a long press on an equipment row shows what it does.
  Engine::Image* tip = AddImage(canvas, "ExactTip", "Art/UI/status_panel.svg", {270, 480, 0}, {360, 70});
  auto* exactTip = tip->Object().AddComponent<Script::Feedback::ExactTip>();
  exactTip->text = AddLabel(&tip->Object(), "Text", "", {0, 0, 0}, {340, 64}, 22, kGold);
  tip->Object().SetActive(false);
  Script::Select::SeedEntry* seedEntry = AddSeedEntry(canvas, selection.panel);
  const Opening opening = AddOpening(canvas);
  AddSelectManagers(scene, selection, equipment, worldMoneyText, opening, titleAnimator);
  seedEntry->init = scene.FindComponent<Script::Select::Init>();
}

}  // namespace Scenes
