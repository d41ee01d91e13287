/*
 * Builds the settings panel, the quit question over it and the components behind both, and fits
 * them into the world select with its keys. BuildSettingsPanel lays out the controls first,
 * collects them in plain structs, then hands the labels and images to SettingsUI and points each
 * button at one of its methods. The structs just carry pointers between these steps; what lasts is
 * held by the components and the listeners. AddSettingsButton gives a screen its way in, and
 * AddSelectSettings binds keys by object path, so it needs the select screen's buttons to exist
 * already.
 */
#include "Assets/Scenes/SettingsPanel.h"

#include <string>
#include <vector>

#include "Assets/Scenes/KeyCaps.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Assets/Script/Settings/KeyControls.h"
#include "Assets/Script/Settings/QuitQuestion.h"
#include "Assets/Script/Settings/SettingsUI.h"

namespace Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Script::Settings::GameSettings;
using Script::Settings::Language;
using Script::Settings::SettingsUI;

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kSoft = Color::FromBytes(210, 220, 255);
const Color kDim{0, 0, 0, 0.7f};

// The panel leaves 35 pixels free at each side of the 540 wide canvas and 30 above and below,
// which is where a tap counts as outside.
constexpr float kPanelWidth = 470, kPanelHeight = 900;
constexpr float kTitleY = -396;
// Measured from the panel's centre with y down: row n lies at -316 + 70 * n, so the first is at
// -316 and the last switch, n = 7, at 174.
constexpr float kRowsY = -316, kRowPitch = 70;
constexpr Vec2 kSmallButton{52, 50};
constexpr Vec2 kChoiceButton{124, 54};
constexpr Vec2 kThirdButton{94, 54};  // one of a row of three choices
// Centres 104 apart leave 10 pixels between buttons 94 wide. The first starts at -91, just right
// of the caption, which ends at -98.
constexpr float kThirdsX[] = {-44, 60, 164};
constexpr Vec2 kSwitchButton{124, 54};

// A full-screen dimmed backdrop that takes every tap meant for what lies below, and a panel on
// it. A tap beside the panel is its `outside` button (it closes the panel); the panel itself
// takes the taps that miss its buttons.
SceneObject* AddBackdrop(SceneObject* canvas, std::string name, Vec2 panelSize, Engine::Button*& outside) {
  Engine::Image* dim = AddImage(canvas, std::move(name), "", {270, 480, 0}, {540, 960}, kDim);
  outside = dim->Object().AddComponent<Engine::Button>();
  Engine::Image* board = AddImage(&dim->Object(), "Panel", "Art/UI/panel.svg", {0, 0, 0}, panelSize);
  // Not interactable, yet still a button of its own: without it a tap between two rows would fall
  // through to the backdrop's button and close the panel.
  board->Object().AddComponent<Engine::Button>()->interactable = false;
  // Answers the backdrop, not the board. Rows added to it become later siblings of the board and
  // so lie over it, and switching this one object off hides the lot.
  return &dim->Object();
}

// The caption spans -218 to -98, the left column that the volume, choice and language rows share.
Engine::TextLabel* AddCaption(SceneObject* panel, std::string name, std::string text, float y) {
  return AddLabel(panel, std::move(name), std::move(text), {-158, y, 0}, {120, 50}, 26, kSoft, Engine::TextAlign::Left);
}

// "速度  [1x] [2x] [3x]": three choices, answers their buttons.
std::vector<Engine::Button*> AddThreeChoices(SceneObject* panel, const std::string& prefix, std::string caption,
                                             const std::string (&texts)[3], float y) {
  AddCaption(panel, prefix + "Caption", std::move(caption), y);
  std::vector<Engine::Button*> buttons;
  // Names count from 1: the prefix "Speed" gives Speed1, Speed2 and Speed3. The answer keeps the
  // order of the texts, and ListenToSettings relies on that index.
  for (int i = 0; i < 3; ++i)
    buttons.push_back(AddButton(panel, prefix + std::to_string(i + 1), "Art/UI/button.svg", texts[i],
                                {kThirdsX[i], y, 0}, kThirdButton, 26));
  return buttons;
}

// "减少动态效果            [关闭]": a wide caption and a switch, answers the switch.
Engine::Button* AddSwitchRow(SceneObject* panel, const std::string& prefix, std::string caption, float y) {
  // The label spans -218 to 58, keeping the left edge of the other captions, and the switch begins
  // at 88.
  AddLabel(panel, prefix + "Caption", std::move(caption), {-80, y, 0}, {276, 50}, 26, kSoft, Engine::TextAlign::Left);
  // "Off" is just the caption at the start; WireSettingsUI passes the label on to SettingsUI.
  return AddButton(panel, prefix + "Switch", "Art/UI/button_blue.svg", SettingsUI::OffText, {150, y, 0}, kSwitchButton,
                   26);
}

struct VolumeRow {
  Engine::Button* down;
  Engine::Button* up;
  Engine::Button* mute;
  Engine::TextLabel* value;
  Engine::TextLabel* muteText;
};

// "音乐  [-] 100% [+]  [静音]"
VolumeRow AddVolumeRow(SceneObject* panel, const std::string& prefix, std::string caption, float y) {
  // The row is packed tightly: minus covers -88 to -36, the value -36 to 40, plus 40 to 92, and
  // mute starts at 104. Widening one means moving its neighbours.
  VolumeRow row;
  AddCaption(panel, prefix + "Caption", std::move(caption), y);
  row.down = AddButton(panel, prefix + "Down", "Art/UI/button_blue.svg", "-", {-62, y, 0}, kSmallButton, 34);
  row.value = AddLabel(panel, prefix + "Value", "100%", {2, y, 0}, {76, 50}, 28, kGold);
  row.up = AddButton(panel, prefix + "Up", "Art/UI/button_blue.svg", "+", {66, y, 0}, kSmallButton, 34);
  row.mute =
      AddButton(panel, prefix + "Mute", "Art/UI/button_blue.svg", SettingsUI::MuteText, {163, y, 0}, {118, 50}, 24);
  // Relies on AddButton naming its caption child "Text"; the result is used without a null check.
  row.muteText = row.mute->Object().Find("Text")->GetComponent<Engine::TextLabel>();
  return row;
}

// The panel's rows, top to bottom, and its buttons below them.
struct SettingsRows {
  VolumeRow music, effects;
  std::vector<Engine::Button*> speeds, textSizes;
  Engine::Button *chinese, *english, *reducedMotion, *skipOpening, *landingMarks, *guide, *fullScreen;
  Engine::Button* quit = nullptr;  // none in a page, which the browser leaves
};

// Creates the controls without any behaviour. Each row's height comes from its number times
// kRowPitch, so a row put in between shifts the numbers of all that follow, and the guide button
// with them.
SettingsRows AddSettingsRows(SceneObject* panel) {
  VolumeRow music = AddVolumeRow(panel, "Music", "音乐", kRowsY);
  VolumeRow effects = AddVolumeRow(panel, "Effects", "音效", kRowsY + kRowPitch);

  std::vector<Engine::Button*> speeds =
      AddThreeChoices(panel, "Speed", "速度", {"1x", "2x", "3x"}, kRowsY + 2 * kRowPitch);

  // Two choices instead of three, so the row has its own positions: the buttons cover -82 to 42
  // and 58 to 182.
  const float languageY = kRowsY + 3 * kRowPitch;
  AddCaption(panel, "LanguageCaption", "语言", languageY);
  Engine::Button* chinese =
      AddButton(panel, "Chinese", "Art/UI/button.svg", "中文", {-20, languageY, 0}, kChoiceButton, 26);
  Engine::Button* english =
      AddButton(panel, "English", "Art/UI/button.svg", "English", {120, languageY, 0}, kChoiceButton, 26);

  std::vector<Engine::Button*> textSizes =
      AddThreeChoices(panel, "TextSize", "文字大小", {"100%", "125%", "150%"}, kRowsY + 4 * kRowPitch);
  Engine::Button* reducedMotion = AddSwitchRow(panel, "ReducedMotion", "减少动态效果", kRowsY + 5 * kRowPitch);
  Engine::Button* skipOpening = AddSwitchRow(panel, "SkipOpening", "跳过开场动画", kRowsY + 6 * kRowPitch);
  Engine::Button* landingMarks = AddSwitchRow(panel, "LandingMarks", "显示落点", kRowsY + 7 * kRowPitch);

  // The fight's guide again (the fight gives the panel its guide; elsewhere the button stays hidden).
  Engine::Button* guide = AddButton(panel, "GuideButton", "Art/UI/button_blue.svg", "再看新手引导",
                                    {0, kRowsY + 8 * kRowPitch, 0}, {240, 60}, 26);

#ifndef __EMSCRIPTEN__
  // A page is left by the browser's own means.
  Engine::Button* quit = AddButton(panel, "QuitGameButton", "Art/UI/button_blue.svg", "退出游戏",
                                   {0, kPanelHeight / 2 - 66, 0}, {220, 64}, 28);
#endif

  // Full screen, where the game can switch it (the browser's own, at a tap): in the quit button's
  // place in a page, which has none.
#ifdef __EMSCRIPTEN__
  const float fullScreenY = kPanelHeight / 2 - 66;
#else
  // That is y = 310, so the button covers 284 to 336. The guide button ends at 274 and the quit
  // button begins at 352, which leaves little room for another row.
  const float fullScreenY = kPanelHeight / 2 - 140;  // between the guide and the quit button
#endif
  Engine::Button* fullScreen = AddButton(panel, "FullScreenButton", "Art/UI/button_blue.svg",
                                         SettingsUI::FullScreenText, {0, fullScreenY, 0}, {220, 52}, 26);

#ifdef __EMSCRIPTEN__
  // Gives the shared return below a value in a page too; ListenToSettings leaves out the quit
  // listener under the same condition.
  Engine::Button* quit = nullptr;
#endif
  // Filled by position, so this must follow the order of the fields in SettingsRows. The last
  // eight are all button pointers: two of them swapped would still compile and wire the wrong
  // setting.
  return {music,         effects,     speeds,       textSizes, chinese,    english,
          reducedMotion, skipOpening, landingMarks, guide,     fullScreen, quit};
}

// The question whether to quit, over the panel and everything else of the screen.
struct QuitQuestionPanel {
  SceneObject* question;
  Engine::TextLabel* text;
  // The button beside the question is the backdrop itself, and it does the same as cancel.
  Engine::Button *yes, *cancel, *beside;
};

// Has to run after the settings panel is made: as a later child of the same canvas the question
// lies over it.
QuitQuestionPanel AddQuitQuestionPanel(SceneObject* canvas) {
  Engine::Button* besideQuestion = nullptr;
  SceneObject* question = AddBackdrop(canvas, "QuitQuestion", {420, 300}, besideQuestion);
  Engine::TextLabel* questionText =
      AddLabel(question, "QuestionText", Script::Settings::QuitQuestion::QuestionText, {0, -50, 0}, {360, 110}, 30);
  Engine::Button* yes = AddButton(question, "QuitButton", "Art/UI/button.svg", "退出", {-95, 70, 0}, {160, 66}, 30);
  Engine::Button* cancel =
      AddButton(question, "CancelButton", "Art/UI/button_blue.svg", "取消", {95, 70, 0}, {160, 66}, 30);

  return {question, questionText, yes, cancel, besideQuestion};
}

// Gives SettingsUI the labels, images and objects it works on. Nothing reacts to a press yet; that
// is the part of ListenToSettings.
void WireSettingsUI(SettingsUI* ui, SceneObject* panel, const SettingsRows& rows,
                    Script::Settings::QuitQuestion* quitQuestion) {
  ui->panel = panel;
  ui->musicVolumeText = rows.music.value;
  ui->effectsVolumeText = rows.effects.value;
  ui->musicMuteText = rows.music.muteText;
  ui->effectsMuteText = rows.effects.muteText;
  // The lists keep the buttons' order, so entry i belongs to speed i + 1, and in the next line to
  // GameSettings::TextSizes[i].
  for (Engine::Button* b : rows.speeds) ui->speedButtons.emplace_back(b->GetComponent<Engine::Image>());
  for (Engine::Button* b : rows.textSizes) ui->textSizeButtons.emplace_back(b->GetComponent<Engine::Image>());
  ui->reducedMotionText = rows.reducedMotion->Object().Find("Text")->GetComponent<Engine::TextLabel>();
  ui->skipOpeningText = rows.skipOpening->Object().Find("Text")->GetComponent<Engine::TextLabel>();
  ui->landingMarksText = rows.landingMarks->Object().Find("Text")->GetComponent<Engine::TextLabel>();
  // Chinese first, then English; the list carries no language of its own, so its order is the only
  // link between image and language.
  ui->languageButtons = {rows.chinese->GetComponent<Engine::Image>(), rows.english->GetComponent<Engine::Image>()};
  ui->quitQuestion = quitQuestion;
  ui->guideButton = &rows.guide->Object();
  ui->fullScreenButton = &rows.fullScreen->Object();
  ui->fullScreenText = rows.fullScreen->Object().Find("Text")->GetComponent<Engine::TextLabel>();
}

// Connects each button to one method. Reads out.quit and out.close, so both must be set before the
// call.
void ListenToSettings(SettingsUI* ui, const SettingsPanel& out, Engine::Button* besidePanel, const SettingsRows& rows,
                      const QuitQuestionPanel& asked) {
  Script::Settings::QuitQuestion* quitQuestion = out.quit;
  out.close->AddListener(ui, [ui] { ui->Close(); });
  besidePanel->AddListener(ui, [ui] { ui->Close(); });
  // The argument is a direction, -1 for down and 1 for up; how much one press changes is left to
  // SettingsUI.
  rows.music.down->AddListener(ui, [ui] { ui->ChangeMusicVolume(-1); });
  rows.music.up->AddListener(ui, [ui] { ui->ChangeMusicVolume(1); });
  rows.music.mute->AddListener(ui, [ui] { ui->ToggleMusicMuted(); });
  rows.effects.down->AddListener(ui, [ui] { ui->ChangeEffectsVolume(-1); });
  rows.effects.up->AddListener(ui, [ui] { ui->ChangeEffectsVolume(1); });
  rows.effects.mute->AddListener(ui, [ui] { ui->ToggleEffectsMuted(); });
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value, as the loop variable is gone when a press comes. The third
    // button, i = 2, asks for speed 3, matching its caption "3x".
    rows.speeds[i]->AddListener(ui, [ui, i] { ui->ChooseSpeed(i + 1); });
    // The value comes from GameSettings while the captions "100%", "125%" and "150%" are written
    // in AddSettingsRows; a change to one list has to be made in the other, in the same order.
    const int size = GameSettings::TextSizes[i];
    rows.textSizes[i]->AddListener(ui, [ui, size] { ui->ChooseTextSize(size); });
  }
  rows.reducedMotion->AddListener(ui, [ui] { ui->ToggleReducedMotion(); });
  rows.skipOpening->AddListener(ui, [ui] { ui->ToggleSkipOpening(); });
  rows.landingMarks->AddListener(ui, [ui] { ui->ToggleLandingMarks(); });
  rows.guide->AddListener(ui, [ui] { ui->ShowGuide(); });
  rows.fullScreen->AddListener(ui, [ui] { ui->ToggleFullScreen(); });
  rows.chinese->AddListener(ui, [ui] { ui->ChooseLanguage(Language::Chinese); });
  rows.english->AddListener(ui, [ui] { ui->ChooseLanguage(Language::English); });
#ifndef __EMSCRIPTEN__
  // rows.quit is null in a page, so this needs the same condition as the button's creation.
  rows.quit->AddListener(ui, [ui] { ui->AskQuit(); });
#endif
  asked.yes->AddListener(quitQuestion, [quitQuestion] { quitQuestion->Quit(); });
  asked.cancel->AddListener(quitQuestion, [quitQuestion] { quitQuestion->Close(); });
  asked.beside->AddListener(quitQuestion, [quitQuestion] { quitQuestion->Close(); });
}

}  // namespace

// Order matters here: the panel before the question, the components before the wiring, the wiring
// before the listeners, and hiding last. The answer is a set of pointers to objects the scene
// holds, so it can be copied freely.
SettingsPanel BuildSettingsPanel(SceneObject* canvas) {
  Engine::Scene& scene = canvas->GetScene();
  SettingsPanel out;

  Engine::Button* besidePanel = nullptr;
  SceneObject* panel = AddBackdrop(canvas, "SettingsPanel", {kPanelWidth, kPanelHeight}, besidePanel);
  out.panel = panel;
  AddLabel(panel, "Caption", "游戏设置", {0, kTitleY, 0}, {300, 56}, 40, kGold);
  // x comes to 470 / 2 - 44 = 191, so the 48 wide button ends 20 pixels short of the panel's right
  // edge.
  out.close = AddButton(panel, "CloseButton", "Art/UI/close.svg", "", {kPanelWidth / 2 - 44, kTitleY, 0}, {48, 48});
  const SettingsRows rows = AddSettingsRows(panel);
  out.guideButton = rows.guide;
  const QuitQuestionPanel asked = AddQuitQuestionPanel(canvas);
  out.quitCancel = asked.cancel;

  // The components sit on an object of their own, not under the panel, so switching the panel off
  // at the end does not take them with it.
  SceneObject* managers = scene.CreateObject("Settings");
  auto* ui = managers->CreateChild("SettingsUI")->AddComponent<SettingsUI>();
  auto* quitQuestion = managers->CreateChild("QuitQuestion")->AddComponent<Script::Settings::QuitQuestion>();
  out.keys = managers->CreateChild("KeyControls")->AddComponent<Script::Settings::KeyControls>();
  out.ui = ui;
  out.quit = quitQuestion;
  quitQuestion->panel = asked.question;
  quitQuestion->text = asked.text;
  WireSettingsUI(ui, panel, rows, quitQuestion);
  // The question first: Escape closes what lies on top.
  out.keys->closeButtons = {{&out.quitCancel->Object(), {}}, {&out.close->Object(), {}}};
  ListenToSettings(ui, out, besidePanel, rows, asked);

  // Comes after out.keys, out.ui and the buttons are filled in, since it gets them all through
  // `out`.
  AddSettingsPanelKeys(out, canvas);
  // Both start hidden. The settings button leads to the panel through Open, and the quit button to
  // the question through AskQuit.
  panel->SetActive(false);
  asked.question->SetActive(false);
  return out;
}

Engine::Button* AddSettingsButton(SceneObject* parent, std::string name, Vec3 position, const SettingsPanel& settings) {
  Engine::Button* button = AddButton(parent, std::move(name), "Art/UI/settings.svg", "", position, {60, 60});
  // The pointer is copied out because the listener outlives `settings`, which in AddSelectSettings
  // is a local variable.
  SettingsUI* ui = settings.ui;
  button->AddListener(ui, [ui] { ui->Open(); });
  return button;
}

// Runs after AddSelection, AddHistoryButton and AddEquipmentScreen, whose objects it looks up on
// the canvas by name.
void AddSelectSettings(SceneObject* canvas) {
  SettingsPanel settings = BuildSettingsPanel(canvas);
  // Under the equipment screen: it is the screen's own button, not one of the equipment's.
  Engine::Button* open = AddSettingsButton(canvas, "SettingsButton", {44, 38, 0}, settings);
  // Made last, the button would lie over the equipment screen and the settings panel alike. Taking
  // the equipment screen's place among the canvas's children puts it below both; with no such
  // screen it stays where it is.
  if (SceneObject* equipment = canvas->Find("EquipmentBar")) open->Object().SetSiblingIndex(equipment->SiblingIndex());

  Script::Settings::KeyControls& keys = *settings.keys;
  // Targets are given as a root and a path of object names, so "Panel/EnterButton" depends on the
  // names in AddSelection. A renamed object is not noticed by the compiler.
  BindKey(keys, Engine::Key::Space, canvas, "Panel/EnterButton", "Space");
  // A second key for the same button, put straight into the taps with no cap text, so the button
  // is labelled with Space alone.
  keys.taps.push_back({Engine::Key::Enter, {canvas, "Panel/EnterButton"}});
  // The arrow keys page the worlds while their buttons show (else they move the ring).
  BindKey(keys, Engine::Key::Left, canvas, "Panel/LeftButton", "←", CapPlace::Below);
  BindKey(keys, Engine::Key::Right, canvas, "Panel/RightButton", "→", CapPlace::Below);
  // E is used again below for the free upgrade of the third equipment row, so changing either
  // binding means looking at the other.
  BindKey(keys, Engine::Key::E, canvas, "Panel/EquipmentButton", "E");
  BindKey(keys, Engine::Key::H, canvas, "Panel/HistoryButton", "H", CapPlace::Below);
  // The empty path means the root object itself: the settings button is not a child of "Panel".
  BindKey(keys, Engine::Key::G, &open->Object(), "", "G", CapPlace::Below);
  BindClose(keys, canvas, "EquipmentBar/CloseButton", CapPlace::Left);
  keys.settingsButton = {&open->Object(), {}};
  // The equipment rows: 1 to 7 pay for a level, the keys above them (Q to U) get one for a video.
  if (SceneObject* rows = canvas->Find("EquipmentBar/Content")) {
    using Engine::Key;
    // AddEquipmentScreen leaves "Content" without rows, so the keys are bound to the container and
    // a child name instead of to finished buttons. Keys and cap texts are parallel lists: the
    // third key, Digit3, goes with "3".
    BindEntryKeys(keys, rows, "MoneyButton",
                  {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6, Key::Digit7},
                  {"1", "2", "3", "4", "5", "6", "7"});
    BindEntryKeys(keys, rows, "AdButton", {Key::Q, Key::W, Key::E, Key::R, Key::T, Key::Y, Key::U},
                  {"Q", "W", "E", "R", "T", "Y", "U"});
  }
  // The equipment screen is listed ahead of the selection it covers, with its button list left
  // empty.
  keys.focusGroups.push_back({{canvas, "EquipmentBar"}, {}, {}});
  // The selection names its buttons one by one, the way in first. The settings button closes the
  // list by its own object, as it lies outside "Panel".
  keys.focusGroups.push_back({{canvas, "Panel"},
                              {{canvas, "Panel/EnterButton"},
                               {canvas, "Panel/EquipmentButton"},
                               {canvas, "Panel/HistoryButton"},
                               {canvas, "Panel/LeftButton"},
                               {canvas, "Panel/RightButton"},
                               {&open->Object(), {}}},
                              {}});
}

}  // namespace Scenes
