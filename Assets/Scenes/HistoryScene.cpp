// Scene 4: the history screen, reached from the world select: the lifetime figures at the top,
// the runs kept below them a page at a time (each to watch again or export when its recording is
// kept), the pages and the line that tells how a watch or an export went at the bottom.
#include <string>

#include "Assets/Scenes/KeyCaps.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Feedback/PressFeedback.h"
#include "Assets/Script/Records/HistoryUI.h"
#include "Assets/Script/Settings/KeyControls.h"

namespace Scenes {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vec3;

const Color kGold = Color::FromBytes(255, 214, 90);
const Color kSoft = Color::FromBytes(210, 220, 255);

constexpr float kFirstRowY = 470;
// Row centres are 80 apart and a row is 74 high, which leaves a gap of 6: row 0 covers 433 to 507
// and row 1 starts at 513.
constexpr float kRowPitch = 80;

// Makes one row of the run list and returns pointers to the parts HistoryUI changes; title and
// result start empty. The index is the row's place on the page, not a number of the run, and it is
// what Watch and Export receive.
Script::Records::HistoryUI::Row AddRunRow(SceneObject* panel, int i, Script::Records::HistoryUI* ui) {
  Engine::Image* frame = AddImage(panel, "Run" + std::to_string(i), "Art/UI/status_panel.svg",
                                  {270, kFirstRowY + kRowPitch * static_cast<float>(i), 0}, {500, 74});
  SceneObject* row = &frame->Object();
  Script::Records::HistoryUI::Row out;
  out.object = row;
  out.title = AddLabel(row, "Title", "", {-70, -16, 0}, {330, 28}, 18, kSoft, Engine::TextAlign::Left);
  out.result = AddLabel(row, "Result", "", {-70, 16, 0}, {330, 28}, 18, kGold, Engine::TextAlign::Left);
  // The object is kept instead of the label, since the text is fixed and what can change is
  // whether the mark is shown.
  out.daily = &AddLabel(row, "Daily", "每日", {125, -16, 0}, {56, 26}, 16, kGold)->Object();
  Engine::Button* watch = AddButton(row, "WatchButton", "Art/UI/button.svg", "观看", {195, -17, 0}, {96, 32}, 20);
  Engine::Button* exportButton =
      AddButton(row, "ExportButton", "Art/UI/button_blue.svg", "导出", {195, 17, 0}, {96, 32}, 20);
  out.watchButton = &watch->Object();
  out.exportButton = &exportButton->Object();
  // This note lies across the place of both buttons: it reaches 28 above and below the row's
  // middle, the buttons 33. Showing it together with them would put one over the other, so each
  // has its own pointer in the row.
  out.noRecording = &AddLabel(row, "NoRecording", "没有录像", {195, 0, 0}, {96, 56}, 16, kSoft)->Object();
  // Both handlers copy the row index and the pointer, so they stay valid after this function
  // returns and each row keeps its own number.
  watch->AddListener(ui, [ui, i] { ui->Watch(i); });
  exportButton->AddListener(ui, [ui, i] { ui->Export(i); });
  return out;
}

// Binds Escape and the left and right arrows to the back and page buttons. Each path is looked up
// at once to put the cap on, so the buttons must already exist, and the names in the paths must
// match those given when the buttons were made.
void AddHistoryKeys(Engine::Scene& scene, SceneObject* canvas, SceneObject* panel) {
  auto* keys = scene.CreateObject("Keys")->AddComponent<Script::Settings::KeyControls>();
  keys->focusPicture = PictureAt(scene, "Art/UI/focus.svg");
  BindClose(*keys, canvas, "HistoryPanel/BackButton", CapPlace::Below);
  BindKey(*keys, Engine::Key::Left, canvas, "HistoryPanel/PreviousButton", "←", CapPlace::Below);
  BindKey(*keys, Engine::Key::Right, canvas, "HistoryPanel/NextButton", "→", CapPlace::Below);
  keys->focusGroups.push_back({{panel, {}}, {}, {}});
}

}  // namespace

// Lays out the screen under one panel and gives HistoryUI, which sits on an object of its own
// outside the canvas, a pointer to each part it works with. The ui object is created before the
// rows because their listeners need it, and the keys are bound last.
void BuildHistoryScene(Engine::Scene& scene) {
  AddMusic(scene, "Audio/music_select.ogg");
  SceneObject* canvas = AddCanvas(scene);
  AddImage(canvas, "Background", "Art/Select/select_bg.svg", {270, 480, 0}, {540, 960});
  SceneObject* panel = canvas->CreateChild("HistoryPanel");
  AddImage(panel, "Frame", "Art/Select/equip_panel.svg", {270, 490, 0}, {524, 920});
  AddLabel(panel, "Caption", "冒险记录", {270, 72, 0}, {260, 56}, 40, kGold);
  Engine::Button* back = AddButton(panel, "BackButton", "Art/UI/button_blue.svg", "返回", {82, 72, 0}, {112, 50}, 26);

  SceneObject* managers = scene.CreateObject("History");
  auto* ui = managers->CreateChild("HistoryUI")->AddComponent<Script::Records::HistoryUI>();
  ui->totalsText = AddLabel(panel, "Totals", "", {270, 130, 0}, {470, 36}, 26, kGold);
  // Eight labels in two columns, even indexes on the left; w / 2 is an integer division that gives
  // the line. For w = 5 that is x 390 and y 172 + 30 * 2 = 232, named "World6". The position in
  // worldTexts is the index from 0, while the names count from 1.
  for (int w = 0; w < 8; ++w)
    ui->worldTexts.push_back(AddLabel(panel, "World" + std::to_string(w + 1), "",
                                      {w % 2 == 0 ? 150.0f : 390.0f, 172.0f + 30.0f * static_cast<float>(w / 2), 0},
                                      {220, 28}, 19, kSoft));
  ui->figuresText = AddLabel(panel, "Figures", "", {270, 306, 0}, {480, 30}, 18, kSoft);
  ui->dailyText = AddLabel(panel, "DailyBest", "", {232, 338, 0}, {404, 30}, 18, kSoft);
  Engine::Button* dailyWatch =
      AddButton(panel, "DailyWatchButton", "Art/UI/button.svg", "观看", {468, 338, 0}, {80, 32}, 20);
  ui->dailyWatchButton = &dailyWatch->Object();
  dailyWatch->AddListener(ui, [ui] { ui->WatchDailyBest(); });
  AddLabel(panel, "RunsCaption", "最近的冒险", {150, 400, 0}, {220, 36}, 24, kGold);
  // The button is made with an empty caption, for which AddButton adds no label. The label is
  // added by hand on the next line so that its pointer can be kept in speedText.
  Engine::Button* speed = AddButton(panel, "SpeedButton", "Art/UI/button_blue.svg", "", {395, 400, 0}, {210, 44});
  ui->speedText = AddLabel(&speed->Object(), "Text", "", {0, 0, 0}, {200, 40}, 22);
  // Rows are pushed in order, so rows[i] is the row whose buttons pass i. Changing the order here
  // would make a button act on another row's run.
  for (int i = 0; i < Script::Records::HistoryUI::RowsPerPage; ++i) ui->rows.push_back(AddRunRow(panel, i, ui));
  // This text stands in the area of the rows, overlapping the second and third, so it suits a list
  // without runs.
  ui->emptyText = AddLabel(panel, "Empty", "还没有打完的冒险", {270, 600, 0}, {440, 40}, 26, kSoft);
  Engine::Button* previous =
      AddButton(panel, "PreviousButton", "Art/UI/button_blue.svg", "上一页", {115, 850, 0}, {140, 50}, 24);
  ui->pageText = AddLabel(panel, "Page", "1/1", {270, 850, 0}, {120, 40}, 26, kGold);
  Engine::Button* next =
      AddButton(panel, "NextButton", "Art/UI/button_blue.svg", "下一页", {425, 850, 0}, {140, 50}, 24);
  // The page buttons are kept as objects, as in the rows, so ui can reach the whole button with
  // its caption.
  ui->previousButton = &previous->Object();
  ui->nextButton = &next->Object();
  ui->messageText = AddLabel(panel, "Message", "", {270, 926, 0}, {500, 32}, 20, kGold);

  back->AddListener(ui, [ui] { ui->Back(); });
  previous->AddListener(ui, [ui] { ui->PreviousPage(); });
  next->AddListener(ui, [ui] { ui->NextPage(); });
  speed->AddListener(ui, [ui] { ui->ChangeSpeed(); });

  // The click source lives on a child of the feedback object. AddSound sets its clip but no
  // playing on show, unlike AddMusic.
  SceneObject* feedback = managers->CreateChild("Feedback");
  feedback->AddComponent<Script::Feedback::PressFeedback>()->clickSound =
      AddSound(feedback, "Click", "Audio/click.wav");
  // Comes after the panel is complete: a button missing at this point would get no cap.
  AddHistoryKeys(scene, canvas, panel);
}

}  // namespace Scenes
