// The fight scene around the board, built by the game's own builders without the set-up, with
// slot values made by the factory from records written in the test, so each case can place
// exactly the values it needs.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Assets/Scenes/Fight/FightParts.h"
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
#include "Tools/TestKit/TestGame.h"
#include "tests/Script/ClassicRecords.h"

namespace BoardTest {

using Record = std::shared_ptr<const Data::RucksackSlotValueData>;

inline constexpr const char* StepSound = "Audio/step.wav";
inline constexpr const char* PanelUpgradeSound = "Audio/upgrade.wav";
inline constexpr const char* FighterUpgradeSound = "Audio/click.wav";

// The assets of the board fixture alive now: the records a case makes take their pictures there.
inline Engine::AssetStore* fixtureAssets = nullptr;

// Distinct pictures, enough for the longest level lists of the tests.
inline std::vector<Engine::Picture> Pictures(int count) {
  static const char* const paths[] = {
      "Art/SlotValue/Add_0.svg",    "Art/SlotValue/Add_1.svg",     "Art/SlotValue/Add_2.svg",
      "Art/SlotValue/Add_3.svg",    "Art/SlotValue/Add_4.svg",     "Art/SlotValue/Attack_0.svg",
      "Art/SlotValue/Attack_1.svg", "Art/SlotValue/Attack_2.svg",  "Art/SlotValue/Attack_3.svg",
      "Art/SlotValue/Attack_4.svg", "Art/SlotValue/Move_0.svg",    "Art/SlotValue/Move_1.svg",
      "Art/SlotValue/Shop_0.svg",   "Art/SlotValue/AddMoney_0.svg"};
  if (!fixtureAssets) throw std::logic_error("pictures need the fixture's assets: make the fixture first");
  std::vector<Engine::Picture> out;
  for (int i = 0; i < count; ++i) out.push_back(fixtureAssets->GetPicture(paths[i]));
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

  ~BoardFixture() {
    if (fixtureAssets == &t.assets) fixtureAssets = nullptr;
  }
  BoardFixture(const BoardFixture&) = delete;
  BoardFixture& operator=(const BoardFixture&) = delete;

  explicit BoardFixture(const Options& options = {}) {
    fixtureAssets = &t.assets;
    t.runner.SetFrameTime(FrameTime);
    // The records as they stood when these tests were written (the shipped ones are tuned apart).
    UseClassicRecords(t.assets);
    Scenes::RegisterFightTemplates(t.assets);
    Script::KeepFileMgr::Of(t.game).IsReadFile = false;
    for (auto [position, level] : options.equipment) Script::KeepFileMgr::Of(t.game).SetEquipmentGrade(level, position);
    scene = &t.Load([this](Engine::Scene& s) { Build(s); });
    factory.Init(t.assets.FindTemplate(Scenes::kSlotValueTemplatePath), enemyBar, board, shop);
    button->Object().SetActive(true);  // as the set-up does when the first turn begins
  }

  // The fight scene as the game builds it, without its set-up: the cases fill the board and
  // bring the enemy themselves. The fighter's upgrade sound gets a clip of its own so that it
  // can be told from the panel's.
  void Build(Engine::Scene& s) {
    Scenes::Fight::FightParts parts = Scenes::Fight::BuildFight(s, {.setUp = false});
    parts.sounds.fighterUpgrade->clip = t.assets.GetSound(FighterUpgradeSound);
    ASSERT_EQ(parts.board.rucksack->moveTime, MoveTime);

    board = parts.board.rucksack;
    player = parts.managers.player;
    enemyBar = parts.managers.enemyBar;
    buffBar = parts.buffs.buffBar;
    equipmentBar = parts.managers.equipmentBar;
    upgradeUI = parts.upgrade.upgradeUI;
    maxUI = parts.max.maxUI;
    eventUI = parts.event.gameEventUI;
    events = parts.managers.gameEventBar;
    shop = parts.shop.showPropBar;
    button = parts.moveButton.moveTableButton;
    tip = parts.hint.tipUI;
    explainPanel = parts.explain.panel;
    explainText = parts.explain.explainText;
    nowText = upgradeUI->nowParameterText.Get();
    nextText = upgradeUI->nextParameterText.Get();
    moneyText = upgradeUI->moneyText.Get();
    nowImage = upgradeUI->nowImage.Get();
    nextImage = upgradeUI->nextImage.Get();
    maxText = maxUI->text.Get();
    maxImage = maxUI->image.Get();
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
