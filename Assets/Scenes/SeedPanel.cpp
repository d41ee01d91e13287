/*
 * Builds the two seed buttons of the world select and the panel a seed is typed on, then wires
 * them all to one SeedEntry component. The buttons, keypad and labels hold no logic: each press
 * calls a method of the entry, which writes through the label pointers set here. The entry's init
 * is still unset on return; BuildSelectScene fills it once the Init component exists.
 */
#include "Assets/Scenes/SeedPanel.h"

#include <string>

#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Select/SeedEntry.h"

namespace Scenes {

namespace {

const Engine::Color kGold = Engine::Color::FromBytes(255, 214, 90);
const Engine::Color kRed = Engine::Color::FromBytes(255, 110, 110);
// Digits and capitals without I, L, O and U, which leaves exactly the 32 keys the keypad loop
// counts on.
constexpr char kLetters[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Eight keys a row, four rows: every letter a seed is written with.
void AddKeypad(Engine::SceneObject* panel, Script::Select::SeedEntry* entry) {
  for (int i = 0; i < 32; ++i) {
    const char letter = kLetters[i];
    // Offsets from the panel's centre. For i = 17, the letter H, column 1 and row 2 give x = -150
    // and y = 48.
    const float x = -210 + 60.0f * static_cast<float>(i % 8);
    const float y = -80 + 64.0f * static_cast<float>(i / 8);
    Engine::Button* key = AddButton(panel, std::string("SeedKey") + letter, "Art/UI/button_blue.svg",
                                    std::string(1, letter), {x, y, 0}, {54, 56}, 28);
    key->AddListener(entry, [entry, letter] { entry->Type(letter); });
  }
}

}  // namespace

Script::Select::SeedEntry* AddSeedEntry(Engine::SceneObject* canvas, Engine::SceneObject* selectionPanel) {
  Engine::Button* seed =
      AddButton(selectionPanel, "SeedButton", "Art/UI/button_blue.svg", "玩种子", {150, 892, 0}, {200, 60}, 28);
  Engine::Button* daily =
      AddButton(selectionPanel, "DailyButton", "Art/UI/button_blue.svg", "每日挑战", {390, 892, 0}, {220, 60}, 26);

  // Centred on the 540x960 canvas and covering it, so everything placed on it below is measured
  // from the screen's middle.
  Engine::Image* dim = AddImage(canvas, "SeedPanel", "", {270, 480, 0}, {540, 960}, {0, 0, 0, 0.7f});
  dim->blocksPointer = true;
  Engine::SceneObject* panel = &dim->Object();
  AddImage(panel, "Panel", "Art/Select/equip_panel.svg", {0, 0, 0}, {520, 600});
  AddLabel(panel, "Caption", "输入种子", {0, -250, 0}, {300, 50}, 36, kGold);
  auto* entry = panel->AddComponent<Script::Select::SeedEntry>();
  entry->panel = panel;
  entry->typedText = AddLabel(panel, "TypedText", "-", {-50, -185, 0}, {360, 56}, 40);
  Engine::Button* paste =
      AddButton(panel, "SeedPasteButton", "Art/UI/button_blue.svg", "粘贴", {185, -185, 0}, {110, 56}, 26);
  entry->errorText = AddLabel(panel, "ErrorText", "", {0, -140, 0}, {460, 30}, 22, kRed);
  AddKeypad(panel, entry);
  Engine::Button* erase =
      AddButton(panel, "SeedEraseButton", "Art/UI/button_blue.svg", "删除", {-160, 210, 0}, {140, 60}, 28);
  Engine::Button* cancel =
      AddButton(panel, "SeedCancelButton", "Art/UI/button_blue.svg", "取消", {0, 210, 0}, {140, 60}, 28);
  Engine::Button* play = AddButton(panel, "PlaySeedButton", "Art/UI/button.svg", "开始", {160, 210, 0}, {140, 60}, 28);
  // The daily button's caption is the child "Text" that AddButton makes; without such a child the
  // entry gets null.
  entry->dailyText =
      daily->Object().FindDeep("Text") ? daily->Object().FindDeep("Text")->GetComponent<Engine::TextLabel>() : nullptr;

  seed->AddListener(entry, [entry] { entry->Open(); });
  daily->AddListener(entry, [entry] { entry->PlayDaily(); });
  erase->AddListener(entry, [entry] { entry->Erase(); });
  paste->AddListener(entry, [entry] { entry->Paste(); });
  cancel->AddListener(entry, [entry] { entry->Close(); });
  play->AddListener(entry, [entry] { entry->Play(); });
  return entry;
}

}  // namespace Scenes
