#include "Assets/Script/Fight/MoveTable/GameEventUI.h"

namespace Script::MoveTable {

// A panel that only shows: a missing label leaves the explanation blank.

void GameEventUI::ShowUI(const std::string& explain) {
  Object().SetActive(true);
  if (explainText) explainText->SetText(explain);
}

void GameEventUI::HideUI() { Object().SetActive(false); }

}  // namespace Script::MoveTable
