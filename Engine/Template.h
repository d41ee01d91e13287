// Template: a named builder that creates an object tree in a scene. "Create a copy of the
// template" is scene.Instantiate(template, parent). Templates the game loads by path are
// registered in the asset store.
#pragma once
#include <functional>
#include <string>

namespace Engine {

class SceneObject;

struct Template {
  std::string name;                              // the name the copy's root object takes
  std::function<void(SceneObject& root)> build;  // fills the root: children, components, fields
};

}  // namespace Engine
