// PropPool: every prop record sorted by grade, and the three ways the fight draws from them: by
// grade weight for the level reward, one of a given grade for each shop offer, and with every
// grade alike for the board event that hands out a prop. Built once by its owner from the full
// list of prop records and never changed; it refers to the shared records and owns none.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Assets/Script/Fight/LocalData/PropData.h"

namespace Engine {
class Random;
}

namespace Script::Prop {

class PropPool {
 public:
  using Record = std::shared_ptr<const Data::PropData>;

  static constexpr int GradeSum = 3;
  // Weights of grades 1, 2 and 3 in the reward's draws.
  const std::array<float, GradeSum> probability{0.6f, 0.3f, 0.1f};

  // Draws with `random`, the game's dice (it must outlive the pool).
  PropPool(std::vector<Record> propList, Engine::Random& random);

  // The grade first, each with the chance 1/3, then a record of it.
  Record GetRandomPropData();
  // `sum` independent draws by grade weight, in draw order (a record may come twice). A draw
  // that finds its grade empty adds nothing.
  std::vector<Record> GetPropDatas(int sum);
  // A record of grade index `grade` (0 to 2); none outside that range or for an empty grade.
  Record GetPropDataByGrade(int grade);
  // The records whose id is in `ids`, id by id, every record of each id.
  std::vector<Record> GetPropDatas(const std::vector<int>& ids);
  // Sorts `arr` ascending in place and answers it.
  std::vector<int>& SelectionSortAlgorithm(std::vector<int>& arr);

  // Records of grade index `grade` in the order of the input list; empty outside 0 to 2.
  const std::vector<Record>& GradeList(int grade) const;

 private:
  Engine::Random& Dice() const;
  Record RandomOfGrade(int grade);

  std::array<std::vector<Record>, GradeSum> _gradeList;
  std::vector<Record> _propList;
  Engine::Random& _random;
};

}  // namespace Script::Prop

namespace Script {
// Known by this name all over the fight (the shop, the reward, the board events).
using PropPool = Prop::PropPool;
}  // namespace Script
