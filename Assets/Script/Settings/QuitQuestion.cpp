/*
 * Hands the game a handler for quit requests; the panel's own active flag is the only record of
 * whether the question is open.
 */
#include "Assets/Script/Settings/QuitQuestion.h"

#include "Engine/Game.h"
#include "Engine/SceneObject.h"

namespace Script::Settings {

void QuitQuestion::OnCreate() {
  if (panel) panel->SetActive(false);
  GetGame().AddQuitQuestion(this, [this] {
    // While this component is inactive a request is ignored: it neither opens the panel nor quits.
    if (!IsActive()) return;
    if (IsOpen())
      Quit();
    else
      Open();
  });
}

bool QuitQuestion::IsOpen() const { return panel && panel->ActiveSelf(); }

void QuitQuestion::Open() {
  if (text) text->text = GetGame().Store().ProgressIsSaved() ? QuestionText : UnsavedQuestionText;
  if (panel) panel->SetActive(true);
}

void QuitQuestion::Close() {
  if (panel) panel->SetActive(false);
}

void QuitQuestion::Quit() { GetGame().Quit(); }

}  // namespace Script::Settings
