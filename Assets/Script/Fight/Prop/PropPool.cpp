/*
 * Sorts each usable record into a bucket by grade once, in the constructor, and serves the draws
 * from those buckets. The random draws all end in RandomOfGrade, which picks evenly inside one
 * bucket; its callers differ in how the grade index is chosen. The lookup by ids scans the full
 * list instead, so it also finds records whose grade keeps them out of the draws.
 */
#include "Assets/Script/Fight/Prop/PropPool.h"

#include <string>
#include <utility>

#include "Engine/Log.h"
#include "Engine/Random.h"

namespace Script::Prop {

PropPool::PropPool(std::vector<Record> propList, Engine::Random& random)
    : _propList(std::move(propList)), _random(random) {
  // The loop reads the member, since the parameter has already been moved from.
  for (const Record& record : _propList) {
    if (!record) continue;
    if (record->grade < 1 || record->grade > GradeSum) {
      // The loader refuses such a record; one built by hand is left out of every draw.
      Engine::Log::Error("PropPool: prop " + std::to_string(record->id) + " has grade " +
                         std::to_string(record->grade) + ", not 1 to 3; it is never drawn");
      continue;
    }
    // Grades count from 1 and buckets from 0, so grade 3 goes to _gradeList[2].
    _gradeList[static_cast<size_t>(record->grade - 1)].push_back(record);
  }
}

Engine::Random& PropPool::Dice() const { return _random; }

const std::vector<PropPool::Record>& PropPool::GradeList(int grade) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::vector<Record> none;
  if (grade < 0 || grade >= GradeSum) return none;
  return _gradeList[static_cast<size_t>(grade)];
}

PropPool::Record PropPool::RandomOfGrade(int grade) {
  const std::vector<Record>& list = GradeList(grade);
  if (list.empty()) {
    Engine::Log::Error("PropPool: no prop of grade " + std::to_string(grade + 1) + " to draw");
    return nullptr;
  }
  // Relies on the int Range leaving out its upper bound: with 4 records the index is 0 to 3.
  return list[static_cast<size_t>(Dice().Range(0, static_cast<int>(list.size())))];
}

PropPool::Record PropPool::GetRandomPropData() { return RandomOfGrade(Dice().Range(0, GradeSum)); }

std::vector<PropPool::Record> PropPool::GetPropDatas(int sum) {
  std::vector<Record> result;
  for (int i = 0; i < sum; ++i) {
    float r = Dice().Range(0.0f, 1.0f);
    // In 32-bit floats r = 1 still ends in the last grade (1 - 0.6 - 0.3 < 0.1); should other
    // weights ever leave a remainder, it goes to the last grade too.
    int grade = GradeSum - 1;
    // Walks the weights by subtraction: r = 0.75 is not below 0.6, becomes 0.15, and is below 0.3,
    // so index 1 is drawn.
    for (int g = 0; g < GradeSum; ++g) {
      float w = probability[static_cast<size_t>(g)];
      if (r < w) {
        grade = g;
        break;
      }
      r -= w;
    }
    if (Record record = RandomOfGrade(grade)) result.push_back(std::move(record));
  }
  return result;
}

PropPool::Record PropPool::GetPropDataByGrade(int grade) {
  // Checked here so that an index out of range gives null without the error RandomOfGrade would
  // log.
  if (grade >= GradeSum || grade < 0) return nullptr;
  return RandomOfGrade(grade);
}

std::vector<PropPool::Record> PropPool::GetPropDatas(const std::vector<int>& ids) {
  std::vector<Record> result;
  // An id listed twice yields its records twice; an unknown id adds nothing.
  for (int id : ids)
    for (const Record& record : _propList)
      if (record && record->id == id) result.push_back(record);
  return result;
}

std::vector<int>& PropPool::SelectionSortAlgorithm(std::vector<int>& arr) {
  const size_t n = arr.size();
  // Written as i + 1 < n because n - 1 would wrap around for an empty array.
  for (size_t i = 0; i + 1 < n; ++i) {
    size_t smallest = i;
    for (size_t j = i + 1; j < n; ++j)
      if (arr[j] < arr[smallest]) smallest = j;
    std::swap(arr[i], arr[smallest]);
  }
  return arr;
}

}  // namespace Script::Prop
