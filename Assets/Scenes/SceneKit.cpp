/*
 * Small helpers the scene builders use to create objects in code. Most create an object, add a
 * component, fill in its fields and return that component, so the caller can go on wiring it.
 * AddButton is put together from AddImage and AddLabel, and pictures and sounds are fetched from
 * the game's assets through the scene.
 */
#include "Assets/Scenes/SceneKit.h"

namespace Scenes {

Engine::Picture PictureAt(const Engine::Scene& scene, std::string_view path) {
  return scene.GetGame().Assets().GetPicture(path);
}
Engine::Picture PictureAt(const Engine::SceneObject& near, std::string_view path) {
  return PictureAt(near.GetScene(), path);
}

Engine::Image* AddImage(Engine::SceneObject* parent, std::string name, std::string_view picturePath,
                        Engine::Vec3 position, Engine::Vec2 size, Engine::Color color) {
  Engine::SceneObject* o = parent->CreateChild(std::move(name));
  o->localPosition = position;
  o->size = size;
  auto* img = o->AddComponent<Engine::Image>();
  // Without a path no picture is looked up, and the image is marked to draw solid instead.
  if (!picturePath.empty())
    img->picture = PictureAt(*o, picturePath);
  else
    img->solidWhenEmpty = true;
  img->color = color;
  return img;
}

Engine::TextLabel* AddLabel(Engine::SceneObject* parent, std::string name, std::string text, Engine::Vec3 position,
                            Engine::Vec2 size, float fontSize, Engine::Color color, Engine::TextAlign align) {
  Engine::SceneObject* o = parent->CreateChild(std::move(name));
  o->localPosition = position;
  o->size = size;
  auto* label = o->AddComponent<Engine::TextLabel>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->align = align;
  return label;
}

// The picture and the button share one object, so callers can get the Image from the Button with
// GetComponent. The caption is a child named "Text", which other code finds by that name; an empty
// caption makes no child.
Engine::Button* AddButton(Engine::SceneObject* parent, std::string name, std::string_view picturePath,
                          std::string caption, Engine::Vec3 position, Engine::Vec2 size, float fontSize) {
  Engine::Image* img = AddImage(parent, std::move(name), picturePath, position, size);
  Engine::SceneObject* o = &img->Object();
  auto* button = o->AddComponent<Engine::Button>();
  if (!caption.empty()) AddLabel(o, "Text", std::move(caption), {0, 0, 0}, size, fontSize);
  return button;
}

Engine::SoundSource* AddSound(Engine::SceneObject* parent, std::string name, std::string_view soundPath) {
  Engine::SceneObject* o = parent->CreateChild(std::move(name));
  auto* s = o->AddComponent<Engine::SoundSource>();
  s->clip = o->GetScene().GetGame().Assets().GetSound(soundPath);
  return s;
}

Engine::SoundSource* AddMusic(Engine::Scene& scene, std::string_view musicPath) {
  auto* s = scene.CreateObject("Music")->AddComponent<Engine::SoundSource>();
  s->clip = scene.GetGame().Assets().GetSound(musicPath);
  s->loop = true;
  // The source is set to start by itself when shown, so callers can ignore the returned pointer.
  s->playOnShow = true;
  return s;
}

// The canvas has no parent, so it is a root of its own, and sortOrder places it among the others.
Engine::SceneObject* AddCanvas(Engine::Scene& scene, std::string name, int sortOrder) {
  Engine::SceneObject* c = scene.CreateObject(std::move(name), nullptr, Engine::Space::Canvas);
  c->sortOrder = sortOrder;
  return c;
}

}  // namespace Scenes
