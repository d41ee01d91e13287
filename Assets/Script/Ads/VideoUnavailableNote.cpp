#include "Assets/Script/Ads/VideoUnavailableNote.h"

#include <algorithm>

#include "Engine/SceneObject.h"
#include "Engine/Widgets.h"

namespace Script::Ads {

VideoUnavailableNote* VideoUnavailableNote::Show(Engine::SceneObject& button) {
  Engine::SceneObject* note = nullptr;
  for (Engine::SceneObject* child : button.Children())
    if (child->name == ObjectName) note = child;
  if (!note) {
    note = button.CreateChild(ObjectName);
    note->size = button.size;
    // Dark over the button's face, so that the words read on any of the game's buttons.
    auto* shade = note->AddComponent<Engine::Image>();
    shade->solidWhenEmpty = true;
    shade->color = {0.08f, 0.07f, 0.12f, 0.9f};
    Engine::SceneObject* text = note->CreateChild("Text");
    text->size = {button.size.x - 8, button.size.y - 4};
    auto* label = text->AddComponent<Engine::TextLabel>();
    label->text = Text;
    // As large as the Chinese fits on one line and the English ("Video unavailable") on two.
    label->fontSize = std::max(10.0f, std::min(button.size.y / 2.6f, button.size.x / 8.2f));
    label->color = {1, 0.93f, 0.8f, 1};
    note->AddComponent<VideoUnavailableNote>();
  }
  note->SetActive(true);
  auto* shown = note->GetComponent<VideoUnavailableNote>();
  shown->left = ShownSeconds;
  return shown;
}

void VideoUnavailableNote::OnUpdate(float deltaTime) {
  left -= deltaTime;
  if (left <= 0) Object().SetActive(false);
}

}  // namespace Script::Ads
