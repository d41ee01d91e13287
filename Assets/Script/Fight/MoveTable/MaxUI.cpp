#include "Assets/Script/Fight/MoveTable/MaxUI.h"

#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::MoveTable {

// A panel that only shows: a missing picture or label leaves that part blank.

void MaxUI::Init(Engine::Picture sprite, float parameter) {
  if (image) image->picture = sprite;
  if (!text) return;
  if (parameter > 100)
    text->ShowText(Tool::Trunc(parameter));
  else
    text->ShowText(parameter);
}

void MaxUI::HideUI() { Object().SetActive(false); }

}  // namespace Script::MoveTable
