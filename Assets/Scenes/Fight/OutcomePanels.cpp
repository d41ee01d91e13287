#include "Assets/Scenes/Fight/OutcomePanels.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"

namespace Scenes::Fight {

OutcomePanels BuildOutcomePanels(FightBuild& b) {
  OutcomePanels out;
  out.losePanel = AddOverlay(b.canvas, "LosePanel", {420, 300});
  Engine::TextLabel* loseText =
      AddLabel(out.losePanel, "LoseText", "失败", {0, -60, 0}, {360, 90}, 64, Engine::Color::FromBytes(255, 110, 110));
  Engine::Button* loseReturn =
      AddButton(out.losePanel, "ReturnButton", "Art/UI/button_blue.svg", "返回", {0, 80, 0}, {200, 70}, 32);
  out.winPanel = AddOverlay(b.canvas, "WinPanel", {420, 300});
  AddLabel(out.winPanel, "WinText", "胜利", {0, -60, 0}, {360, 90}, 64, kGold);
  Engine::Button* winReturn =
      AddButton(out.winPanel, "ReturnButton", "Art/UI/button.svg", "返回", {0, 80, 0}, {200, 70}, 32);

  b.Link([out, loseText, loseReturn, winReturn](const FightParts& p) {
    Script::OptionsUIMgr* options = p.managers.optionsUIMgr;
    options->loseAndSetuppanel = out.losePanel;
    options->winPanel = out.winPanel;
    options->loseText = loseText;
    loseReturn->AddListener(options, [options] { options->LoseReturnSelectPanel(); });
    winReturn->AddListener(options, [options] { options->ReturnSelectPanel(); });
  });
  out.losePanel->SetActive(false);
  out.winPanel->SetActive(false);
  return out;
}

}  // namespace Scenes::Fight
