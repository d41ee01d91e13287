#include "Assets/Script/Fight/DAO/MakerChecks.h"

namespace Script::DAO {

namespace {

// Made on first use, so registrations from other files' start-up find it ready.
std::vector<MakerCheck>& Registry() {
  static std::vector<MakerCheck> checks;
  return checks;
}

}  // namespace

bool RegisterMakerCheck(MakerCheck check) {
  if (check) Registry().push_back(check);
  return true;
}

const std::vector<MakerCheck>& MakerChecks() { return Registry(); }

}  // namespace Script::DAO
