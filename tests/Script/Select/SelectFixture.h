// SelectFixture: scene 1 (world select and the equipment screen) as the game registers it, on the
// headless backend with an in-memory save store and the scripted rewarded videos. Write the store
// in BeforeLoad (or pass a record overlay); Open() then loads scene 1 and steps its first frame.
// The opening clip plays on the first visit of a program run: Open() taps it away unless asked
// to keep it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"
#include "Assets/Script/Select/Init.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

inline std::string SelectTestData(const std::string& relative) {
  return std::string(RINGFIGHT_TEST_DATA) + "/Script/Select/" + relative;
}

class SelectFixture : public ::testing::Test {
 protected:
  using Auto = Engine::RewardedVideoScriptedProvider::Auto;

  explicit SelectFixture(std::string recordOverlay = {}) : overlay_(std::move(recordOverlay)) {}

  void SetUp() override {
    Script::KeepFileMgr::Of(t.game).IsReadFile = false;
    if (!overlay_.empty()) t.assets.AddRecordOverlay(overlay_);
    ads = &t.AddADMgr(Auto::Reward);
    Scenes::RegisterAll(t.game);
  }

  // Loads scene 1 and runs its first frame (the select screen's start).
  void Open(bool skipOpening = true) {
    t.game.LoadScene(Script::SelectScene);
    t.runner.Step();
    if (skipOpening && Find("StartMove")) TapAnywhere();
  }
  void TapAnywhere() { t.runner.ClickAt({270, 480}); }

  Engine::Scene& scene() { return t.game.ActiveScene(); }
  Engine::SceneObject* Find(std::string_view name) { return t.runner.Find(name); }
  bool Shown(std::string_view name) {
    Engine::SceneObject* o = Find(name);
    return o && o->ActiveInHierarchy();
  }
  std::string Text(std::string_view name) {
    Engine::SceneObject* o = Find(name);
    auto* label = o ? o->GetComponent<Engine::TextLabel>() : nullptr;
    return label ? label->text : "<no label " + std::string(name) + ">";
  }
  Script::Select::Init* init() { return scene().FindComponent<Script::Select::Init>(); }
  Engine::Picture WorldPicture(int world) {
    return t.assets.GetPicture("Art/Select/world_" + std::to_string(world) + ".svg");
  }
  Engine::Picture DisplayedPicture() { return Find("WorldImage")->GetComponent<Engine::Image>()->picture; }

  // The equipment screen, opened as the player does.
  Script::Select::EquipmentUpgradeBar* OpenEquipment() {
    t.runner.Click("EquipmentButton");
    t.runner.Step();  // the rows are laid out
    return scene().FindComponent<Script::Select::EquipmentUpgradeBar>();
  }
  Script::Select::EquipmentItem* Row(size_t i) {
    auto* bar = scene().FindComponent<Script::Select::EquipmentUpgradeBar>();
    return bar && i < bar->Items().size() ? bar->Items()[i].Get() : nullptr;
  }
  // A tap on the centre of an object that a test holds (rows share their children's names).
  void Tap(const Engine::SceneObject& o) { t.runner.ClickAt(t.game.WindowRectOf(o).Center()); }
  void TapMoney(size_t row) { Tap(Row(row)->moneyButton->Object()); }
  // The free level: the tap, then the frames in which the scripted video loads, shows and pays.
  void TapVideo(size_t row) {
    Tap(Row(row)->adButton->Object());
    t.runner.Step(4);
  }

  TestGame t;
  Engine::RewardedVideoScriptedProvider* ads = nullptr;

 private:
  std::string overlay_;
};
