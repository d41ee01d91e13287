#include "Assets/Scenes/Fight/OutcomePanels.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

namespace {

const Engine::Color kLoseRed = Engine::Color::FromBytes(255, 110, 110);

// "本局世界币" and the run's world money beside a coin, centred on the panel at height y. Held,
// the row tells how many beaten enemies pay how much.
Script::TextUI* AddWorldMoneyRow(Engine::SceneObject* panel, float y, Script::Feedback::ExactValue*& explain) {
  Engine::Image* row = AddImage(panel, "FightWorldMoneyRow", "", {0, y, 0}, {380, 56}, Engine::Color{0, 0, 0, 0});
  row->blocksPointer = true;
  explain = row->Object().AddComponent<Script::Feedback::ExactValue>();
  explain->tipOffset = {0, -120, 0};
  AddLabel(panel, "FightWorldMoneyCaption", "本局世界币", {-70, y, 0}, {190, 50}, 30, kSoft);
  AddImage(panel, "FightWorldMoneyCoin", "Art/UI/coin.svg", {52, y, 0}, {36, 36});
  return AddNumber(panel, "FightWorldMoneyText", {130, y, 0}, {110, 50}, 34, kGold, Engine::TextAlign::Left);
}

// The run's seed, small, along the panel's foot, and the button that copies it.
struct SeedRow {
  Engine::TextLabel* text;
  Engine::Button* copy;
};

SeedRow AddSeedRow(Engine::SceneObject* panel) {
  SeedRow r{};
  r.text = AddLabel(panel, "SeedText", "种子 -", {-50, 188, 0}, {290, 34}, 22, kSoft);
  r.copy = AddButton(panel, "CopySeedButton", "Art/UI/button_blue.svg", "复制", {148, 188, 0}, {100, 40}, 22);
  return r;
}

Engine::TextLabel* CaptionOf(Engine::Button* button) {
  Engine::SceneObject* text = button->Object().FindDeep("Text");
  return text ? text->GetComponent<Engine::TextLabel>() : nullptr;
}

// The shared panel's rows. They hold one of two things by state: the defeat message or the
// close button; the restart or the revive button.
struct LoseRows {
  Engine::TextLabel* text;
  Engine::Button* hideUI;
  Script::TextUI* money;
  Script::Feedback::ExactValue* moneyExplain;
  Engine::Button* reStart;
  Engine::Button* revive;
  Engine::Button* back;
  SeedRow seed;
};

LoseRows AddLoseRows(Engine::SceneObject* panel) {
  LoseRows r{};
  r.text = AddLabel(panel, "LoseText", "你被击败了", {0, -140, 0}, {380, 80}, 52, kLoseRed);
  r.hideUI = AddButton(panel, "HideUIButton", "Art/UI/button_blue.svg", "继续战斗", {0, -140, 0}, {240, 72}, 32);
  r.money = AddWorldMoneyRow(panel, -55, r.moneyExplain);
  r.reStart = AddButton(panel, "ReStartButton", "Art/UI/button.svg", "重新开始", {0, 40, 0}, {260, 76}, 34);
  r.revive = AddButton(panel, "ReviveButton", "Art/UI/button.svg", "看视频复活", {0, 40, 0}, {260, 76}, 34);
  r.back = AddButton(panel, "ReturnButton", "Art/UI/button_blue.svg", "返回选关", {0, 135, 0}, {220, 68}, 30);
  r.seed = AddSeedRow(panel);
  return r;
}

struct WinRows {
  Script::TextUI* money;
  Script::Feedback::ExactValue* moneyExplain;
  Engine::Button* nextWorld;
  Engine::Button* back;
  SeedRow seed;
};

WinRows AddWinRows(Engine::SceneObject* panel) {
  WinRows r{};
  AddLabel(panel, "WinText", "胜利", {0, -140, 0}, {360, 90}, 64, kGold);
  r.money = AddWorldMoneyRow(panel, -55, r.moneyExplain);
  r.nextWorld = AddButton(panel, "NextWorldButton", "Art/UI/button.svg", "下一世界", {0, 40, 0}, {260, 76}, 34);
  r.back = AddButton(panel, "ReturnButton", "Art/UI/button_blue.svg", "返回选关", {0, 135, 0}, {220, 68}, 30);
  r.seed = AddSeedRow(panel);
  return r;
}

// The manager is given the panels and their rows, and every button calls it.
void WireOutcomePanels(const OutcomePanels& out, const LoseRows& lose, const WinRows& win, const FightParts& p) {
  for (Script::Feedback::ExactValue* explain : {lose.moneyExplain, win.moneyExplain})
    explain->describe = [levels = p.managers.levelMgr] { return levels->ExplainWorldMoney(); };
  Script::OptionsUIMgr* options = p.managers.optionsUIMgr;
  options->loseAndSetuppanel = out.losePanel;
  options->winPanel = out.winPanel;
  options->loseAndSetuphideUIButton = lose.hideUI;
  options->reStartButton = lose.reStart;
  options->reviveButton = lose.revive;
  options->setupButton = out.setupButton;
  options->winNextWorldButton = win.nextWorld;
  options->loseText = lose.text;
  options->loseAndSetUpFightWorldMoneyText = lose.money;
  options->winFightWorldMoneyText = win.money;
  options->loseAndSetUpSeedText = lose.seed.text;
  options->winSeedText = win.seed.text;
  options->loseAndSetUpCopyText = CaptionOf(lose.seed.copy);
  options->winCopyText = CaptionOf(win.seed.copy);
  // A board event's words go when the fight ends (and after a revive).
  if (Script::MoveTable::GameEventUI* words = p.event.gameEventUI)
    options->onEventTextCleared.Add(words, [words] { words->HideUI(); });

  out.setupButton->AddListener(options, [options] { options->OpenSetting(); });
  lose.hideUI->AddListener(options, [options] { options->HideUI(); });
  lose.reStart->AddListener(options, [options] { options->ReStart(); });
  lose.revive->AddListener(options, [options] { options->ButtonRevive(); });
  lose.back->AddListener(options, [options] { options->ReturnFromSharedPanel(); });
  win.nextWorld->AddListener(options, [options] { options->NextWorld(); });
  win.back->AddListener(options, [options] { options->ReturnSelectPanel(); });
  for (Engine::Button* copy : {lose.seed.copy, win.seed.copy})
    copy->AddListener(options, [options] { options->CopySeed(); });
}

}  // namespace

OutcomePanels BuildOutcomePanels(FightBuild& b) {
  OutcomePanels out;

  // The settings button sits at the top between money and attribute, under every panel's dimmed
  // backdrop (the shop, the reward): first among the canvas's children.
  out.setupButton =
      AddButton(b.canvas, "SetupButton", "Art/UI/button_blue.svg", "设置", {270, kTopBarY, 0}, {96, 50}, 28);
  out.setupButton->Object().SetSiblingIndex(0);

  // The panel shared by the settings and the defeat, and the win panel.
  out.losePanel = AddOverlay(b.canvas, "LosePanel", {420, 420});
  const LoseRows lose = AddLoseRows(out.losePanel);
  out.winPanel = AddOverlay(b.canvas, "WinPanel", {420, 420});
  const WinRows win = AddWinRows(out.winPanel);

  b.Link([out, lose, win](const FightParts& p) { WireOutcomePanels(out, lose, win, p); });
  out.losePanel->SetActive(false);
  out.winPanel->SetActive(false);
  return out;
}

}  // namespace Scenes::Fight
