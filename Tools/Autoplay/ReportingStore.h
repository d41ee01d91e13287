// ReportingStore: the save on disk, as the game sees it, with every committed frame reported.
// A frame that wrote anything is reported whole just before its commit and confirmed after it:
//   saving in S<TAB>key=value<TAB>...   every key of the store as the frame leaves it, S the scene
//                                       active at the commit (the scene the frame changed to)
//   saved                               the commit returned
// so a process killed at any moment leaves the file holding either the last confirmed save or,
// when the kill came between the two lines, the one reported just before it.
#pragma once
#include <functional>
#include <string>

#include "Engine/Game.h"
#include "Engine/SqliteKeyValueStore.h"

namespace Tools {

class ReportingStore final : public Engine::KeyValueStore {
 public:
  ReportingStore(Engine::SqliteKeyValueStore& store, std::function<void(const std::string&)> report);
  // The game whose scene the reports name.
  void SetGame(Engine::Game* game) { game_ = game; }

  int32_t GetInt(std::string_view key) const override { return store_.GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  void CommitFrame() override;

  // The whole store on one line, as "saving" reports it (without the word).
  static std::string Contents(const std::map<std::string, int32_t, std::less<>>& entries);

 private:
  Engine::SqliteKeyValueStore& store_;
  std::function<void(const std::string&)> report_;
  Engine::Game* game_ = nullptr;
  bool wrote_ = false;
};

}  // namespace Tools
