/*
 * Keeps integers in an ordered map whose transparent comparison finds a string_view key without
 * building a string; reading a missing key answers 0 and adds no entry.
 */
#include "Engine/KeyValueStore.h"

namespace Engine {

KeyValueStore::~KeyValueStore() = default;

int32_t MemoryKeyValueStore::GetInt(std::string_view key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? 0 : found->second;
}

void MemoryKeyValueStore::SetInt(std::string_view key, int32_t value) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), value);
  } else {
    found->second = value;
  }
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

}  // namespace Engine
