// Scene 3: the fight. A portrait screen, top to bottom: money and attribute, the fight world with
// the fighter on the left and the enemy on the right, the buff row, the board of three rows of
// seven cells, the panel strip (slot upgrade, maximum level, board event, slot explanation), the
// prop bar and the move button. Shop, win and lose panels open over everything.
#include <string>

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/MaxUI.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/TipUI.h"

namespace Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

// Fight world: 96 canvas pixels a unit, origin at the screen centre. The ground band of the
// backdrop runs from canvas y 296 to 384; everybody stands on y 330.
constexpr float kUnit = 96;
constexpr float kGroundY = (480.0f - 330.0f) / kUnit;
constexpr float kFighterX = -1.75f;
constexpr float kEnemyX = 1.75f;
constexpr float kStrikeX = 0.85f;  // how far each side walks in to hit the other

// Canvas rows.
constexpr float kTopBarY = 34;
constexpr float kBuffRowY = 414;
constexpr float kBoardTopY = 480;
constexpr float kPanelStripY = 722;
constexpr float kPropBarY = 822;
constexpr float kMoveButtonY = 902;

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kSoft = Color::FromBytes(210, 220, 255);
const Color kDim{0, 0, 0, 0.6f};

Script::TextUI* AddNumber(SceneObject* parent, std::string name, Vec3 position, Vec2 size, float fontSize,
                          Color color = {}, Engine::TextAlign align = Engine::TextAlign::Center) {
  Engine::TextLabel* label = AddLabel(parent, std::move(name), "0", position, size, fontSize, color, align);
  auto* number = label->Object().AddComponent<Script::TextUI>();
  number->text = label;
  return number;
}

Engine::Button* AddCloseButton(SceneObject* panel, Vec3 position) {
  return AddButton(panel, "Close", "Art/UI/button_blue.svg", "×", position, {44, 40}, 28);
}

// A panel that covers the screen with a dimmed backdrop (it takes the clicks meant for what is below).
SceneObject* AddOverlay(SceneObject* canvas, std::string name, Vec2 panelSize) {
  Engine::Image* dim = AddImage(canvas, std::move(name), "", {270, 480, 0}, {540, 960}, kDim);
  dim->raycastTarget = true;
  AddImage(&dim->Object(), "Panel", "Art/UI/panel.svg", {0, 0, 0}, panelSize);
  return &dim->Object();
}

// Shows the fighter's attribute at the top as well: the label above the fighter hides while the
// fighter attacks, and the player should always see how much life is left.
class AttributeMirror : public Engine::Component {
 public:
  Ref<Script::TextUI> text;
  void OnUpdate(float) override {
    if (!Script::Player::instance || !text) return;
    int attribute = Script::Player::instance->Attribute();
    if (shown_ && attribute == last_) return;  // the label is rewritten only when the number moves
    text->ShowText(attribute);
    last_ = attribute;
    shown_ = true;
  }

 private:
  int last_ = 0;
  bool shown_ = false;
};

}  // namespace

void BuildFightScene(Engine::Scene& scene) {
  Engine::AssetStore& assets = scene.GetGame().Assets();

  // ---- The fight world ----
  SceneObject* world = scene.CreateObject("FightWorld");
  AddImage(world, "Background", "Art/UI/background.svg", {0, 0, 0}, {540 / kUnit, 960 / kUnit});

  SceneObject* fighter = world->CreateChild("Fighter");
  fighter->localPosition = {kFighterX, kGroundY, 0};
  BuildFighterFigure(*fighter);
  SceneObject* playerAttackPosition = world->CreateChild("PlayerAttackPosition");
  playerAttackPosition->localPosition = {kStrikeX, kGroundY, 0};

  // The fighter places this label 0.5 right of and 2.5 above its feet; its content hangs back
  // down so that it sits just over the fighter's head.
  SceneObject* playerAttribute = world->CreateChild("PlayerAttribute");
  playerAttribute->localPosition = {kFighterX + 0.5f, kGroundY + 2.5f, 0};
  AddImage(playerAttribute, "Frame", "Art/UI/hint_panel.svg", {-0.5f, -0.8f, 0}, {1.1f, 0.4f});
  AddImage(playerAttribute, "Icon", "Art/UI/attribute.svg", {-0.83f, -0.8f, 0}, {0.32f, 0.32f});
  Script::TextUI* attributeText = AddNumber(playerAttribute, "AttributeText", {-0.38f, -0.8f, 0}, {0.6f, 0.36f},
                                            0.28f, kGold);

  SceneObject* enemySide = world->CreateChild("EnemyBar");
  SceneObject* enemyPosition = enemySide->CreateChild("EnemyPosition");
  enemyPosition->localPosition = {kEnemyX, kGroundY, 0};
  SceneObject* enemyAttackPosition = enemySide->CreateChild("EnemyAttackPosition");
  enemyAttackPosition->localPosition = {-kStrikeX, kGroundY, 0};

  // ---- The canvas ----
  SceneObject* canvas = AddCanvas(scene);

  // Money (left) and attribute (right).
  SceneObject* moneyBox = &AddImage(canvas, "Money", "Art/UI/hint_panel.svg", {100, kTopBarY, 0}, {170, 50})->Object();
  AddImage(moneyBox, "Coin", "Art/UI/coin.svg", {-58, 0, 0}, {36, 36});
  Script::TextUI* moneyText = AddNumber(moneyBox, "MoneyText", {18, 0, 0}, {110, 44}, 30, kGold);
  SceneObject* attributeBox =
      &AddImage(canvas, "Attribute", "Art/UI/hint_panel.svg", {440, kTopBarY, 0}, {170, 50})->Object();
  AddImage(attributeBox, "Icon", "Art/UI/attribute.svg", {-58, 0, 0}, {36, 36});
  auto* mirror = attributeBox->AddComponent<AttributeMirror>();
  mirror->text = AddNumber(attributeBox, "AttributeText", {18, 0, 0}, {110, 44}, 30, kGold);

  // Buffs, one row from the left.
  SceneObject* buffObject = canvas->CreateChild("BuffBar");
  buffObject->localPosition = {36, kBuffRowY, 0};
  auto* buffRow = buffObject->AddComponent<Engine::GridLayout>();
  buffRow->columns = 0;
  buffRow->cellSize = {kBuffSize, kBuffSize};
  buffRow->spacing = {8, 0};
  auto* buffBar = buffObject->AddComponent<Script::Buff::BuffBar>();
  buffBar->buffTemplate = assets.FindTemplate(kBuffTemplatePath);

  // The board: the board makes its 21 cells as children at creation; the grid lays them out in
  // creation order, three rows of seven, from the top-left cell's centre.
  SceneObject* board = canvas->CreateChild("Rucksack");
  board->localPosition = {270 - 3 * (kCellSize + kCellSpacing), kBoardTopY, 0};
  auto* grid = board->AddComponent<Engine::GridLayout>();
  grid->columns = 7;
  grid->cellSize = {kCellSize, kCellSize};
  grid->spacing = {kCellSpacing, kCellSpacing};
  auto* rucksack = board->AddComponent<Script::MoveTable::Rucksack>();
  rucksack->slotSum = 21;
  rucksack->moveTime = 0.25f;
  rucksack->rucksackSlot = assets.FindTemplate(kCellTemplatePath);
  rucksack->blockSprite = PictureAt("Art/Board/block.svg");

  // The panel strip under the board. The upgrade panel: now -> next, price, upgrade, close.
  Engine::Image* upgradePanel =
      AddImage(canvas, "UpgradeUI", "Art/UI/panel.svg", {270, kPanelStripY, 0}, {510, 112});
  SceneObject* upgradeObject = &upgradePanel->Object();
  upgradePanel->raycastTarget = true;
  auto* upgradeUI = upgradeObject->AddComponent<Script::MoveTable::UpgradeUI>();
  upgradeUI->nowImage = AddImage(upgradeObject, "NowImage", "Art/Board/cell.svg", {-200, -12, 0}, {58, 58});
  upgradeUI->nowParameterText = AddNumber(upgradeObject, "NowParameter", {-200, 33, 0}, {100, 28}, 24, kSoft);
  AddLabel(upgradeObject, "Arrow", "→", {-138, -12, 0}, {40, 40}, 34, kGold);
  upgradeUI->nextImage = AddImage(upgradeObject, "NextImage", "Art/Board/cell.svg", {-76, -12, 0}, {58, 58});
  upgradeUI->nextParameterText = AddNumber(upgradeObject, "NextParameter", {-76, 33, 0}, {100, 28}, 24, kGold);
  AddImage(upgradeObject, "Coin", "Art/UI/coin.svg", {2, 0, 0}, {32, 32});
  upgradeUI->moneyText =
      AddNumber(upgradeObject, "MoneyText", {52, 0, 0}, {70, 40}, 28, {}, Engine::TextAlign::Left);
  Engine::Button* upgradeButton =
      AddButton(upgradeObject, "UpgradeButton", "Art/UI/button.svg", "升级", {168, 6, 0}, {120, 56}, 28);
  Ref<Script::MoveTable::UpgradeUI> upgradeRef = upgradeUI;
  upgradeButton->AddListener([upgradeRef] {
    if (upgradeRef) upgradeRef->Upgrade();
  });
  AddCloseButton(upgradeObject, {232, -38, 0})->AddListener([upgradeRef] {
    if (upgradeRef) upgradeRef->HideUI();
  });
  upgradeObject->SetActive(false);

  // The maximum-level panel: the picture, its effect value and "Max".
  Engine::Image* maxPanel = AddImage(canvas, "MaxUI", "Art/UI/panel.svg", {270, kPanelStripY, 0}, {320, 112});
  maxPanel->raycastTarget = true;
  SceneObject* maxObject = &maxPanel->Object();
  auto* maxUI = maxObject->AddComponent<Script::MoveTable::MaxUI>();
  maxUI->image = AddImage(maxObject, "Image", "Art/Board/cell.svg", {-96, 0, 0}, {62, 62});
  maxUI->text = AddNumber(maxObject, "Parameter", {-10, 0, 0}, {90, 40}, 30, kSoft);
  AddLabel(maxObject, "Caption", "Max", {74, 0, 0}, {90, 44}, 36, kGold);
  Ref<Script::MoveTable::MaxUI> maxRef = maxUI;
  AddCloseButton(maxObject, {137, -38, 0})->AddListener([maxRef] {
    if (maxRef) maxRef->HideUI();
  });
  maxObject->SetActive(false);
  upgradeUI->maxUI = maxUI;

  // The board event panel.
  Engine::Image* eventPanel = AddImage(canvas, "GameEventUI", "Art/UI/panel.svg", {270, kPanelStripY, 0}, {510, 112});
  eventPanel->raycastTarget = true;
  SceneObject* eventObject = &eventPanel->Object();
  auto* gameEventUI = eventObject->AddComponent<Script::MoveTable::GameEventUI>();
  gameEventUI->explainText = AddLabel(eventObject, "ExplainText", "", {-18, 0, 0}, {430, 92}, 24, kSoft);
  gameEventUI->closeButton = AddCloseButton(eventObject, {232, -38, 0});
  Ref<Script::MoveTable::GameEventUI> eventRef = gameEventUI;
  gameEventUI->closeButton->AddListener([eventRef] {
    if (eventRef) eventRef->HideUI();
  });
  eventObject->SetActive(false);

  // The slot explanation, shown while a slot value is held down; drawn over the other panels.
  // An opaque backing (inset, so the panel's rounded border hides its corners) keeps the panel
  // below from showing through.
  Engine::Image* explainPanel =
      AddImage(canvas, "SlotValueExplainUI", "", {270, kPanelStripY, 0}, {490, 92}, Color::FromBytes(16, 22, 52));
  SceneObject* explainObject = &explainPanel->Object();
  AddImage(explainObject, "Panel", "Art/UI/panel.svg", {0, 0, 0}, {510, 112});
  Engine::TextLabel* explainText = AddLabel(explainObject, "ExplainText", "", {0, 0, 0}, {470, 96}, 26, kSoft);
  explainObject->SetActive(false);

  // The prop bar (shown with the move button) and the move button.
  SceneObject* propBarObject =
      &AddImage(canvas, "ActionPropBar", "Art/UI/hint_panel.svg", {270, kPropBarY, 0}, {500, 64})->Object();
  auto* actionPropBar = propBarObject->AddComponent<Script::Prop::ActionPropBar>();
  propBarObject->SetActive(false);

  Engine::Button* moveButton =
      AddButton(canvas, "MoveTableButton", "Art/UI/button.svg", "移动", {270, kMoveButtonY, 0}, {280, 84}, 38);
  auto* moveTableButton = moveButton->Object().AddComponent<Script::MoveTable::MoveTableButton>();
  moveTableButton->rucksack = rucksack;
  moveButton->Object().SetActive(false);  // the fight set-up shows it when the first turn begins

  Script::TipUI* tipUI = AddTipUI(canvas, {270, kBoardTopY + kCellSize + kCellSpacing, 0});

  // The upgrade effect plays over the fighter.
  SceneObject* videoObject = canvas->CreateChild("UpgradeVideo");
  videoObject->localPosition = {270 + kFighterX * kUnit, 330 - 0.7f * kUnit, 0};
  videoObject->size = {180, 180};
  auto* upgradeVideo = videoObject->AddComponent<Engine::VideoPlayer>();
  upgradeVideo->clip = assets.GetClip("Video/upgrade.gif");

  // The shop (and, later, the level rewards).
  SceneObject* shopObject = AddOverlay(canvas, "ShowPropBar", {420, 300});
  AddLabel(shopObject, "Caption", "商店", {0, -92, 0}, {360, 60}, 46, kGold);
  SceneObject* context = shopObject->CreateChild("Context");
  auto* showPropBar = shopObject->AddComponent<Script::Prop::ShowPropBar>();
  showPropBar->context = context;
  showPropBar->closeButton = AddButton(shopObject, "CloseButton", "Art/UI/button_blue.svg", "离开", {0, 92, 0},
                                       {200, 70}, 32);
  Ref<Script::Prop::ShowPropBar> shopRef = showPropBar;
  showPropBar->closeButton->AddListener([shopRef] {
    if (shopRef) shopRef->FinishShop();
  });
  showPropBar->closeButton->Object().SetActive(false);
  shopObject->SetActive(false);

  // Lose and win.
  SceneObject* losePanel = AddOverlay(canvas, "LosePanel", {420, 300});
  Engine::TextLabel* loseText = AddLabel(losePanel, "LoseText", "失败", {0, -60, 0}, {360, 90}, 64,
                                         Color::FromBytes(255, 110, 110));
  Engine::Button* loseReturn =
      AddButton(losePanel, "ReturnButton", "Art/UI/button_blue.svg", "返回", {0, 80, 0}, {200, 70}, 32);
  SceneObject* winPanel = AddOverlay(canvas, "WinPanel", {420, 300});
  AddLabel(winPanel, "WinText", "胜利", {0, -60, 0}, {360, 90}, 64, kGold);
  Engine::Button* winReturn =
      AddButton(winPanel, "ReturnButton", "Art/UI/button.svg", "返回", {0, 80, 0}, {200, 70}, 32);

  // Sounds.
  SceneObject* sounds = scene.CreateObject("Sounds");
  Engine::SoundSource* stepSound = AddSound(sounds, "Step", "Audio/step.wav");
  Engine::SoundSource* attackSound = AddSound(sounds, "Attack", "Audio/attack.wav");
  Engine::SoundSource* moveSound = AddSound(sounds, "Move", "Audio/move.wav");
  Engine::SoundSource* upgradeSound = AddSound(sounds, "Upgrade", "Audio/upgrade.wav");

  // ---- The fight's managers (no pictures of their own) ----
  SceneObject* managers = scene.CreateObject("Fight");
  auto* player = managers->CreateChild("Player")->AddComponent<Script::Player>();
  auto* enemyBar = enemySide->AddComponent<Script::EnemyBar>();
  auto* equipmentBar = managers->CreateChild("EquipmentBar")->AddComponent<Script::Equip::EquipmentBar>();
  auto* gameEventBar =
      managers->CreateChild("GameEventBar")->AddComponent<Script::MoveTable::GameEvents::GameEventBar>();
  auto* levelMgr = managers->CreateChild("LevelMgr")->AddComponent<Script::LevelMgr>();
  auto* optionsUIMgr = managers->CreateChild("OptionsUIMgr")->AddComponent<Script::OptionsUIMgr>();
  auto* fightInit = managers->CreateChild("FightInit")->AddComponent<Script::FightInit>();

  // Wiring.
  player->fighter = fighter;
  player->playerAttribute = playerAttribute;
  player->attributeText = attributeText;
  player->moneyText = moneyText;
  player->levelMgr = levelMgr;
  player->enemyBar = enemyBar;
  player->rucksack = rucksack;
  player->buffBar = buffBar;
  player->gameEventBar = gameEventBar;
  player->attackSound = attackSound;
  player->moveSound = moveSound;
  player->upgradeSound = upgradeSound;
  player->upgradeVideo = upgradeVideo;
  player->equipmentBar = equipmentBar;
  player->optionsUIMgr = optionsUIMgr;
  player->playerAttackPosition = playerAttackPosition;

  enemyBar->player = player;
  enemyBar->buffBar = buffBar;
  enemyBar->rucksack = rucksack;
  enemyBar->equipmentBar = equipmentBar;
  enemyBar->enemyPosition = enemyPosition;
  enemyBar->enemyAttackPosition = enemyAttackPosition;
  enemyBar->levelMgr = levelMgr;
  enemyBar->moveTableButton = moveTableButton;
  enemyBar->actionPropBar = actionPropBar;
  enemyBar->attackSound = attackSound;
  enemyBar->moveSound = moveSound;

  rucksack->upgradeUI = upgradeUI;
  rucksack->gameEventUI = gameEventUI;
  rucksack->tipUI = tipUI;
  rucksack->slotValueExplainUI = explainObject;
  rucksack->slotValueExplainText = explainText;
  rucksack->maxUI = maxUI;
  rucksack->enemyBar = enemyBar;
  rucksack->equipmentBar = equipmentBar;
  rucksack->buffBar = buffBar;
  rucksack->player = player;
  rucksack->moveTableSource = stepSound;

  upgradeUI->player = player;
  upgradeUI->upgradeSource = upgradeSound;

  actionPropBar->enemyBar = enemyBar;
  actionPropBar->rucksack = rucksack;
  actionPropBar->buffBar = buffBar;

  showPropBar->player = player;
  showPropBar->enemyBar = enemyBar;
  showPropBar->actionPropBar = actionPropBar;
  showPropBar->levelMgr = levelMgr;

  gameEventBar->buffBar = buffBar;
  gameEventBar->actionPropBar = actionPropBar;
  gameEventBar->enemyBar = enemyBar;
  gameEventBar->player = player;

  levelMgr->player = player;
  levelMgr->enemyBar = enemyBar;
  levelMgr->showPropBar = showPropBar;
  levelMgr->rucksack = rucksack;
  levelMgr->actionPropBar = actionPropBar;
  levelMgr->optionsUIMgr = optionsUIMgr;

  optionsUIMgr->loseAndSetuppanel = losePanel;
  optionsUIMgr->winPanel = winPanel;
  optionsUIMgr->loseText = loseText;
  Ref<Script::OptionsUIMgr> optionsRef = optionsUIMgr;
  loseReturn->AddListener([optionsRef] {
    if (optionsRef) optionsRef->LoseReturnSelectPanel();
  });
  winReturn->AddListener([optionsRef] {
    if (optionsRef) optionsRef->ReturnSelectPanel();
  });
  losePanel->SetActive(false);
  winPanel->SetActive(false);

  fightInit->actionPropBar = actionPropBar;
  fightInit->slotValueTemplate = assets.FindTemplate(kSlotValueTemplatePath);
  fightInit->rucksack = rucksack;
  fightInit->enemyBar = enemyBar;
  fightInit->showPropBar = showPropBar;
  fightInit->player = player;
  fightInit->levelMgr = levelMgr;
}

}  // namespace Scenes
