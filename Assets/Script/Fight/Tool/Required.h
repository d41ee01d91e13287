// Required references: a component names the references it cannot work without once, when it is
// created. Any that the scene left unset are reported in one log line naming the component and
// the fields; its calls then rely on them. References that are optional by design are not listed
// and stay tested where they are used, with a word on why.
//
//   Tool::CheckRequired("Player", {{"enemyBar", enemyBar}, {"rucksack", rucksack}});
#pragma once
#include <initializer_list>
#include <string_view>

namespace Script::Tool {

struct Required {
  template <class Reference>
  Required(const char* theField, const Reference& reference) : field(theField), set(static_cast<bool>(reference)) {}

  const char* field;
  bool set;
};

// Answers true when every field is set; otherwise logs one line and answers false.
bool CheckRequired(std::string_view component, std::initializer_list<Required> fields);

}  // namespace Script::Tool
