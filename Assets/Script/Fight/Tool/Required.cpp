/*
 * Gathers the names of all unset references before logging, so a component gets one error line
 * however many fields are missing.
 */
#include "Assets/Script/Fight/Tool/Required.h"

#include <string>

#include "Engine/Log.h"

namespace Script::Tool {

bool CheckRequired(std::string_view component, std::initializer_list<Required> fields) {
  std::string missing;
  for (const Required& r : fields) {
    if (r.set) continue;
    if (!missing.empty()) missing += ", ";
    missing += r.field;
  }
  // An empty field list passes too.
  if (missing.empty()) return true;
  Engine::Log::Error(std::string(component) + ": not set in the scene: " + missing);
  return false;
}

}  // namespace Script::Tool
