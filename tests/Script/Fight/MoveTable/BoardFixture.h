// A small fight scene around the board: the real board, fighter, enemy side, buff and equipment
// bars and panels, with slot values made by the factory from records written in the test, so
// each case can place exactly the values it needs.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/LocalData/EnemyData.h"
#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/MaxUI.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/MoveTable/SlotValueFactory.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/TipUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Media.h"
#include "Engine/Widgets.h"
#include "tests/TestGame.h"

namespace BoardTest {

using Record = std::shared_ptr<const Data::RucksackSlotValueData>;

inline constexpr const char* StepSound = "Audio/step.wav";
inline constexpr const char* PanelUpgradeSound = "Audio/upgrade.wav";
inline constexpr const char* FighterUpgradeSound = "Audio/click.wav";

// Distinct pictures, enough for the longest level lists of the tests.
inline std::vector<Engine::Picture> Pictures(int count) {
  static const char* const paths[] = {
      "Art/SlotValue/Add_0.svg",    "Art/SlotValue/Add_1.svg",     "Art/SlotValue/Add_2.svg",
      "Art/SlotValue/Add_3.svg",    "Art/SlotValue/Add_4.svg",     "Art/SlotValue/Attack_0.svg",
      "Art/SlotValue/Attack_1.svg", "Art/SlotValue/Attack_2.svg",  "Art/SlotValue/Attack_3.svg",
      "Art/SlotValue/Attack_4.svg", "Art/SlotValue/Move_0.svg",    "Art/SlotValue/Move_1.svg",
      "Art/SlotValue/Shop_0.svg",   "Art/SlotValue/AddMoney_0.svg"};
  Engine::Game* game = Engine::Game::Current();
  if (!game) throw std::logic_error("pictures need a running game: make the fixture first");
  std::vector<Engine::Picture> out;
  for (int i = 0; i < count; ++i) out.push_back(Engine::Game::Current()->Assets().GetPicture(paths[i]));
  return out;
}

inline Record MakeRecord(std::string kind, int id, int photos, std::vector<float> parameters = {},
                         std::vector<int32_t> prices = {}, std::string name = "") {
  auto r = std::make_shared<Data::RucksackSlotValueData>();
  r->name = name.empty() ? kind + "_" + std::to_string(id) : name;
  r->effect = std::move(kind);
  r->id = id;
  r->photo = Pictures(photos);
  r->explain = "explain of " + r->name;
  r->parameterList = std::move(parameters);
  r->moneyParameterList = std::move(prices);
  return r;
}

// A record described in a table of cases, made once the fixture's game runs.
struct Recipe {
  std::string kind;
  int id = 0;
  int photos = 1;
  std::vector<float> parameters = {};
  std::vector<int32_t> prices = {};
  std::string name = "";
  Record Make() const { return MakeRecord(kind, id, photos, parameters, prices, name); }
};

// A value that does nothing but hand the turn on: money by 0 times the attribute.
inline Record Filler() { return MakeRecord("AddMoney", 90, 1, {0.0f}, {}, "Filler"); }

struct Options {
  std::vector<std::pair<int, int>> equipment;  // (position in the equipment list, saved level)
};

struct BoardFixture {
  TestGame t;
  Engine::Scene* scene = nullptr;
  Script::MoveTable::Rucksack* board = nullptr;
  Script::Player* player = nullptr;
  Script::EnemyBar* enemyBar = nullptr;
  Script::Buff::BuffBar* buffBar = nullptr;
  Script::Equip::EquipmentBar* equipmentBar = nullptr;
  Script::MoveTable::UpgradeUI* upgradeUI = nullptr;
  Script::MoveTable::MaxUI* maxUI = nullptr;
  Script::MoveTable::GameEventUI* eventUI = nullptr;
  Script::MoveTable::GameEvents::GameEventBar* events = nullptr;
  Script::Prop::ShowPropBar* shop = nullptr;
  Script::MoveTable::MoveTableButton* button = nullptr;
  Script::TipUI* tip = nullptr;
  Engine::SceneObject* explainPanel = nullptr;
  Engine::TextLabel* explainText = nullptr;
  Script::TextUI* nowText = nullptr;
  Script::TextUI* nextText = nullptr;
  Script::TextUI* moneyText = nullptr;
  Engine::Image* nowImage = nullptr;
  Engine::Image* nextImage = nullptr;
  Script::TextUI* maxText = nullptr;
  Engine::Image* maxImage = nullptr;
  Script::MoveTable::SlotValueFactory factory;

  static constexpr float FrameTime = 0.0625f;  // a step every 4 frames with moveTime 0.25
  static constexpr float MoveTime = 0.25f;

  explicit BoardFixture(const Options& options = {}) {
    t.runner.SetFrameTime(FrameTime);
    Scenes::RegisterFightTemplates(t.assets);
    Script::KeepFileMgr::IsReadFile = false;
    for (auto [position, level] : options.equipment) Script::KeepFileMgr::SetEquipmentGrade(level, position);
    scene = &t.Load([this](Engine::Scene& s) { Build(s); });
    LayOutCells();
    factory.Init(t.assets.FindTemplate(Scenes::kSlotValueTemplatePath), enemyBar, board, shop);
  }

  void Build(Engine::Scene& s) {
    using Engine::SceneObject;
    SceneObject* canvas = Scenes::AddCanvas(s);

    SceneObject* fighter = s.CreateObject("Fighter");
    fighter->localPosition = {-3, 0, 0};
    SceneObject* attackMarker = s.CreateObject("PlayerAttackPosition");
    attackMarker->localPosition = {-1, 0, 0};
    SceneObject* enemyAnchor = s.CreateObject("EnemyPosition");
    enemyAnchor->localPosition = {3, 0, 0};
    SceneObject* enemyAttackMarker = s.CreateObject("EnemyAttackPosition");
    enemyAttackMarker->localPosition = {1, 0, 0};

    buffBar = s.CreateObject("BuffBar")->AddComponent<Script::Buff::BuffBar>();
    buffBar->buffTemplate = t.assets.FindTemplate(Scenes::kBuffTemplatePath);
    equipmentBar = s.CreateObject("EquipmentBar")->AddComponent<Script::Equip::EquipmentBar>();

    SceneObject* boardObject = canvas->CreateChild("Rucksack");
    boardObject->localPosition = {270, 600, 0};
    board = boardObject->AddComponent<Script::MoveTable::Rucksack>();

    player = s.CreateObject("Player")->AddComponent<Script::Player>();
    enemyBar = s.CreateObject("EnemyBar")->AddComponent<Script::EnemyBar>();
    events = s.CreateObject("GameEventBar")->AddComponent<Script::MoveTable::GameEvents::GameEventBar>();

    // The panels over the board.
    SceneObject* upgradeObject = canvas->CreateChild("UpgradeUI");
    upgradeObject->localPosition = {270, 300, 0};
    upgradeUI = upgradeObject->AddComponent<Script::MoveTable::UpgradeUI>();
    nowImage = Scenes::AddImage(upgradeObject, "NowImage", "", {-80, 0, 0}, {60, 60});
    nextImage = Scenes::AddImage(upgradeObject, "NextImage", "", {80, 0, 0}, {60, 60});
    nowText = AddNumber(upgradeObject, "NowText", {-80, 50, 0});
    nextText = AddNumber(upgradeObject, "NextText", {80, 50, 0});
    moneyText = AddNumber(upgradeObject, "MoneyText", {0, 100, 0});
    Engine::Button* upgradeButton =
        Scenes::AddButton(upgradeObject, "UpgradeButton", "Art/UI/button.svg", "", {0, 160, 0}, {160, 60});
    Engine::Ref<Script::MoveTable::UpgradeUI> upgradeRef = upgradeUI;
    upgradeButton->AddListener([upgradeRef] {
      if (upgradeRef) upgradeRef->Upgrade();
    });
    upgradeUI->upgradeSource = Scenes::AddSound(upgradeObject, "UpgradeSound", PanelUpgradeSound);

    SceneObject* maxObject = canvas->CreateChild("MaxUI");
    maxObject->localPosition = {270, 200, 0};
    maxUI = maxObject->AddComponent<Script::MoveTable::MaxUI>();
    maxImage = Scenes::AddImage(maxObject, "Image", "", {0, 0, 0}, {60, 60});
    maxText = AddNumber(maxObject, "Text", {0, 50, 0});
    maxUI->image = maxImage;
    maxUI->text = maxText;
    upgradeUI->maxUI = maxUI;
    upgradeUI->nowImage = nowImage;
    upgradeUI->nextImage = nextImage;
    upgradeUI->nowParameterText = nowText;
    upgradeUI->nextParameterText = nextText;
    upgradeUI->moneyText = moneyText;
    upgradeUI->player = player;

    SceneObject* eventObject = canvas->CreateChild("GameEventUI");
    eventObject->localPosition = {270, 100, 0};
    eventUI = eventObject->AddComponent<Script::MoveTable::GameEventUI>();
    eventUI->explainText = Scenes::AddLabel(eventObject, "ExplainText", "", {0, 0, 0}, {300, 40}, 20);
    eventObject->SetActive(false);

    explainPanel = canvas->CreateChild("SlotValueExplainUI");
    explainPanel->localPosition = {270, 850, 0};
    explainText = Scenes::AddLabel(explainPanel, "Text", "", {0, 0, 0}, {300, 40}, 20);
    explainPanel->SetActive(false);

    tip = Scenes::AddTipUI(canvas, {270, 400, 0});

    SceneObject* shopObject = canvas->CreateChild("ShowPropBar");
    shopObject->localPosition = {80, 60, 0};
    shop = shopObject->AddComponent<Script::Prop::ShowPropBar>();
    shop->closeButton = Scenes::AddButton(shopObject, "CloseButton", "Art/UI/button.svg", "", {0, 0, 0}, {100, 50});
    shop->closeButton->Object().SetActive(false);
    Engine::Ref<Script::Prop::ShowPropBar> shopRef = shop;
    shop->closeButton->AddListener([shopRef] {
      if (shopRef) shopRef->FinishShop();
    });
    shop->enemyBar = enemyBar;
    shop->player = player;
    shopObject->SetActive(false);

    Engine::Button* moveButton =
        Scenes::AddButton(canvas, "MoveButton", "Art/UI/button.svg", "", {270, 920, 0}, {160, 60});
    button = moveButton->Object().AddComponent<Script::MoveTable::MoveTableButton>();
    button->rucksack = board;

    // Wiring.
    board->moveTime = MoveTime;
    board->slotSum = 21;
    board->rucksackSlot = t.assets.FindTemplate(Scenes::kCellTemplatePath);
    board->upgradeUI = upgradeUI;
    board->maxUI = maxUI;
    board->gameEventUI = eventUI;
    board->tipUI = tip;
    board->slotValueExplainUI = explainPanel;
    board->slotValueExplainText = explainText;
    board->blockSprite = t.assets.GetPicture("Art/Board/block.svg");
    board->enemyBar = enemyBar;
    board->equipmentBar = equipmentBar;
    board->buffBar = buffBar;
    board->player = player;
    board->moveTableSource = Scenes::AddSound(boardObject, "StepSound", StepSound);

    player->fighter = fighter;
    player->playerAttackPosition = attackMarker;
    player->enemyBar = enemyBar;
    player->rucksack = board;
    player->buffBar = buffBar;
    player->equipmentBar = equipmentBar;
    player->gameEventBar = events;
    player->upgradeSound = Scenes::AddSound(fighter, "UpgradeSound", FighterUpgradeSound);

    enemyBar->player = player;
    enemyBar->buffBar = buffBar;
    enemyBar->rucksack = board;
    enemyBar->equipmentBar = equipmentBar;
    enemyBar->enemyPosition = enemyAnchor;
    enemyBar->enemyAttackPosition = enemyAttackMarker;
    enemyBar->moveTableButton = button;

    events->buffBar = buffBar;
    events->enemyBar = enemyBar;
    events->player = player;
  }

  Script::TextUI* AddNumber(Engine::SceneObject* parent, std::string name, Engine::Vec3 position) {
    Engine::TextLabel* label = Scenes::AddLabel(parent, std::move(name), "", position, {100, 30}, 20);
    auto* ui = label->Object().AddComponent<Script::TextUI>();
    ui->text = label;
    return ui;
  }

  // Three rows of seven in creation order, as the fight scene lays them out.
  void LayOutCells() {
    auto cells = board->Object().Children();
    int j = 0;
    for (Engine::SceneObject* cell : cells) {
      if (!cell->GetComponent<Script::MoveTable::RucksackSlot>()) continue;
      cell->localPosition = {static_cast<float>((j % 7 - 3) * 70), static_cast<float>((j / 7 - 1) * 70), 0};
      ++j;
    }
  }

  // Makes one value per record (the rest of the 16 are fillers) and fills the board.
  std::vector<Script::MoveTable::SlotValue*> Fill(std::vector<Record> records) {
    while (records.size() < 16) records.push_back(Filler());
    std::vector<Script::MoveTable::SlotValue*> values;
    for (auto& r : records) values.push_back(factory.CreateSlotValue(r));
    board->InitRucksackSlot(values);
    return values;
  }

  // An enemy of level 0 (health 16) with the given attack and a count of 5.
  Script::Enemy* Fight(int attack = 6) {
    enemyBar->CreateEnemy(t.assets.Load<Data::EnemyData>("EnemyData/slime"), 0);
    Script::Enemy* enemy = enemyBar->GetEnemy();
    if (enemy) enemy->enemyStatusBar->SetAttack(attack);
    return enemy;
  }
  Script::EnemyStatusBar* Status() {
    Script::Enemy* e = enemyBar->GetEnemy();
    return e ? e->enemyStatusBar.Get() : nullptr;
  }
  int Timer() { return Status()->attackTimer->NowTime(); }

  // Steps until the board has come to rest (at most a few seconds of game time).
  void RunMove() {
    t.runner.Step();
    ASSERT_TRUE(t.runner.RunUntil([&] { return !board->animating; }, 20));
  }
  // Sets the marker's position by moving there; the landing effect of a filler is harmless.
  void PlaceMarker(int position) {
    int d = (position - board->NowPosition() + 16) % 16;
    if (d == 0) return;
    board->MoveTurnTable(d);
    RunMove();
  }
  int SelectedCount() const {
    int n = 0;
    for (auto* s : board->RingSlots())
      if (s->beSelectSign && s->beSelectSign->ActiveSelf()) ++n;
    return n;
  }
  int SelectedPosition() const {
    auto slots = board->RingSlots();
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i]->beSelectSign && slots[i]->beSelectSign->ActiveSelf()) return static_cast<int>(i);
    return -1;
  }
  size_t Sounds(const char* path) const { return t.media.CountOf(path); }
  std::string Label(Script::TextUI* ui) const { return ui->text ? ui->text->text : ""; }
};

}  // namespace BoardTest
