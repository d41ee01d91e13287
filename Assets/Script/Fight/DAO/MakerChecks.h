// MakerChecks: every family of kinds made by name (slot values, props, board events) says here
// whether its makers and its kind table agree, so that the data check can ask them all without
// knowing the factories. A factory registers its check once, at start-up.
#pragma once
#include <string>
#include <vector>

namespace Script::DAO {

// Empty when the family's makers and kind table agree; otherwise what is off.
using MakerCheck = std::string (*)();

// Registers a family's check; answers true so that it can initialise a constant.
bool RegisterMakerCheck(MakerCheck check);
// The checks registered so far, in registration order.
const std::vector<MakerCheck>& MakerChecks();

}  // namespace Script::DAO
