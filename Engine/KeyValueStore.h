// KeyValueStore: the persistent save, 32-bit integers under text keys. A key never written
// reads 0. The engine calls CommitFrame at the end of every frame and at quit, so a backend
// can make one frame's writes land together (and leave out a frame an exception cut short).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A value the storage refused, or a store that cannot be had at all; the message is the storage's own.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class KeyValueStore {
 public:
  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  virtual ~KeyValueStore();

  // 0 for a key never written.
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Called by the engine at the end of every frame and at quit.
  virtual void CommitFrame() {}
  // Called when the game has nothing to do for a while (it rests, or the window went away): a
  // moment for upkeep that no player waits for. Never inside a frame's writes.
  virtual void Upkeep() {}
  // False while what is written is not being kept (the save cannot be written just now).
  virtual bool ProgressIsSaved() const { return true; }
};

// In-memory store for tests and tools; forgets everything when destroyed.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;

  const std::map<std::string, int32_t, std::less<>>& Entries() const { return entries_; }

 private:
  std::map<std::string, int32_t, std::less<>> entries_;
};

// The store a game hands its code: the save itself, or, while sandboxed, the save as it stands
// with every write kept in memory and dropped when the sandbox ends (a replay watched in the game
// plays a whole run without touching the player's save).
class SandboxedKeyValueStore final : public KeyValueStore {
 public:
  explicit SandboxedKeyValueStore(KeyValueStore& base) : base_(base) {}
  int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void CommitFrame() override { base_.CommitFrame(); }
  void Upkeep() override { base_.Upkeep(); }
  bool ProgressIsSaved() const override { return base_.ProgressIsSaved(); }

  void SetSandboxed(bool on);
  bool Sandboxed() const { return sandboxed_; }

 private:
  KeyValueStore& base_;
  bool sandboxed_ = false;
  std::map<std::string, int32_t, std::less<>> kept_;
};

}  // namespace Engine
