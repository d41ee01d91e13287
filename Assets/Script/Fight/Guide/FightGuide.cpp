/*
 * Keeps one number, the current page, and switches the page pictures on or off to match it; minus
 * one means closed. Opening, turning and closing all go through ShowPage. Only Close writes the
 * stored mark, so a guide put away by a move comes back next fight.
 */
#include "Assets/Script/Fight/Guide/FightGuide.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Engine/Game.h"

namespace Script::Guide {

bool FightGuide::Seen(Engine::Game& game) { return game.Store().GetInt(SeenKey) != 0; }

void FightGuide::OnCreate() {
  Adopt(enemyBar, FightContext::Of(GetScene()).enemyBar);
  ShowPage(-1);
  if (enemyBar)
    enemyBar->onPhaseChanged.Add(this, [this](TurnPhase from, TurnPhase to) {
      if (IsShown() && from == TurnPhase::PlayerInput && to == TurnPhase::Action) ShowPage(-1);
    });
}

void FightGuide::OnStart() {
  if (!Seen(GetGame())) Show();
}

void FightGuide::Show() { ShowPage(0); }

bool FightGuide::OnPointerClicked(const Engine::PointerEvent&) {
  if (!IsShown()) return false;
  Next();
  return true;
}

void FightGuide::Next() {
  if (!IsShown()) return;
  if (_page + 1 < static_cast<int>(pages.size()))
    ShowPage(_page + 1);
  else
    Close();
}

void FightGuide::Close() {
  ShowPage(-1);
  if (!Seen(GetGame())) GetGame().Store().SetInt(SeenKey, 1);
}

void FightGuide::ShowPage(int page) {
  // A page past the end counts as closed, so Show with no pages leaves the guide shut and the mark
  // unwritten.
  _page = page < static_cast<int>(pages.size()) ? page : -1;
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == _page);
}

}  // namespace Script::Guide
