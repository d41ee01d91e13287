// Small builders for scene content: pictures, labels and buttons placed in one call.
#pragma once
#include <string>
#include <string_view>

#include "Engine/Game.h"
#include "Engine/Media.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Scenes {

// A picture (or a plain colour box when picturePath is empty) centred at `position`.
Engine::Image* AddImage(Engine::SceneObject* parent, std::string name, std::string_view picturePath,
                        Engine::Vec3 position, Engine::Vec2 size, Engine::Color color = {});
Engine::TextLabel* AddLabel(Engine::SceneObject* parent, std::string name, std::string text, Engine::Vec3 position,
                            Engine::Vec2 size, float fontSize, Engine::Color color = {},
                            Engine::TextAlign align = Engine::TextAlign::Center);
// A button with a picture and a caption (a child named "Text").
Engine::Button* AddButton(Engine::SceneObject* parent, std::string name, std::string_view picturePath,
                          std::string caption, Engine::Vec3 position, Engine::Vec2 size, float fontSize = 30);
Engine::SoundSource* AddSound(Engine::SceneObject* parent, std::string name, std::string_view soundPath);
// The scene's background music (an object "Music"): it loops from the scene's start until it goes.
Engine::SoundSource* AddMusic(Engine::Scene& scene, std::string_view musicPath);

// The canvas root of a scene's panels (540x960 reference pixels, y down).
Engine::SceneObject* AddCanvas(Engine::Scene& scene, std::string name = "Canvas", int sortOrder = 0);

// A picture of the game that the scene (or the object) belongs to.
Engine::Picture PictureAt(const Engine::Scene& scene, std::string_view path);
Engine::Picture PictureAt(const Engine::SceneObject& near, std::string_view path);

}  // namespace Scenes
