/*
 * Connects a component to its object's scene and game, reached through the object it sits on.
 * Sequences are kept by the scene, not the component, and run on that scene's clock.
 */
#include "Engine/Component.h"

#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Engine {

Component::~Component() = default;

Scene& Component::GetScene() const { return object_->GetScene(); }
Game& Component::GetGame() const { return object_->GetScene().GetGame(); }
bool Component::IsActive() const { return !destroyed_ && object_ && object_->ActiveInHierarchy(); }
void Component::OnUpdate(float) { updates_ = false; }
float Component::DeltaTime() const { return GetGame().DeltaTimeOf(GetScene()); }

// A hidden object starts nothing: the caller gets an empty handle. In the persistent scene the
// clock ignores the time scale.
SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!IsActive()) {
    Log::Warning("a sequence was not started because its object '" + object_->name + "' is hidden");
    return {};
  }
  return GetScene().Sequences().Start(std::move(sequence), this, GetGame().ClockOf(GetScene()), GetGame().FrameCount());
}

void Component::StopSequence(SequenceHandle handle) { GetScene().Sequences().Stop(handle); }
bool Component::IsSequenceRunning(SequenceHandle handle) const { return GetScene().Sequences().IsRunning(handle); }

}  // namespace Engine
