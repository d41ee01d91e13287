/*
 * Passes reads and writes straight to the SQLite store and notes whether the frame wrote, so that
 * a commit with changes is announced before and confirmed after.
 */
#include "Tools/Autoplay/ReportingStore.h"

#include <utility>

namespace Tools {

ReportingStore::ReportingStore(Engine::SqliteKeyValueStore& store, std::function<void(const std::string&)> report)
    : store_(store), report_(std::move(report)) {}

void ReportingStore::SetInt(std::string_view key, int32_t value) {
  store_.SetInt(key, value);
  // Any write marks the frame, even one that repeats the stored value.
  wrote_ = true;
}

void ReportingStore::CommitFrame() {
  if (!wrote_) {
    store_.CommitFrame();
    return;
  }
  wrote_ = false;
  // Without a game set, the scene reads -1.
  const int scene = game_ ? game_->ActiveScene().Index() : -1;
  report_("saving in " + std::to_string(scene) + Contents(store_.Entries()));
  store_.CommitFrame();
  report_("saved");
}

std::string ReportingStore::Contents(const std::map<std::string, int32_t, std::less<>>& entries) {
  std::string out;
  for (const auto& [key, value] : entries) out += "\t" + key + "=" + std::to_string(value);
  return out;
}

}  // namespace Tools
