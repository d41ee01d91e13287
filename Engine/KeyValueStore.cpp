/*
 * Backs reads and writes of saved integers with an in-memory map, and layers a second map over
 * another store so that sandboxed writes shadow it.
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
    // The lookup takes the view as it is; only a new key pays for a string.
    entries_.emplace(std::string(key), value);
  } else {
    found->second = value;
  }
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int32_t SandboxedKeyValueStore::GetInt(std::string_view key) const {
  if (sandboxed_)
    if (auto it = kept_.find(key); it != kept_.end()) return it->second;
  // A key not written since the sandbox began still reads from the base.
  return base_.GetInt(key);
}

void SandboxedKeyValueStore::SetInt(std::string_view key, int32_t value) {
  if (!sandboxed_) return base_.SetInt(key, value);
  kept_.insert_or_assign(std::string(key), value);
}

bool SandboxedKeyValueStore::HasKey(std::string_view key) const {
  return (sandboxed_ && kept_.find(key) != kept_.end()) || base_.HasKey(key);
}

void SandboxedKeyValueStore::SetSandboxed(bool on) {
  sandboxed_ = on;
  // Clears on every call, so switching on twice also drops the writes kept so far.
  kept_.clear();
}

}  // namespace Engine
