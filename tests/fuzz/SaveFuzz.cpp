// libFuzzer target: any bytes as a save file (and, split at a marker, its -wal). The page-by-page
// salvage must read them without a fault, and the store must open on them: salvaged, kept aside
// and started afresh, never a crash and never an error that stops the game.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Engine/Log.h"
#include "Engine/SaveSalvage.h"
#include "Engine/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // "WALSPLIT" divides the main file from its -wal; without it there is no -wal.
  const size_t split = input.find("WALSPLIT");
  const std::string_view file = input.substr(0, split);
  const std::string_view wal = split == std::string_view::npos ? std::string_view() : input.substr(split + 8);
  const Engine::SaveSalvage::Result salvage = Engine::SaveSalvage::Read(file, wal);
  for (const auto& row : salvage.rows)
    if (row.first.empty()) std::abort();  // a salvaged key is never empty

  static const fs::path dir = fs::temp_directory_path() / ("ringfight-fuzz-save-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const fs::path save = dir / "save.sqlite3";
  Write(save, file);
  if (!wal.empty()) Write(save.string() + "-wal", wal);
  try {
    auto store = Engine::SqliteKeyValueStore::Open(save.string());
    store->SetInt("WorldMoney", store->GetInt("WorldMoney") + 1);
    store->CommitFrame();
  } catch (const Engine::StoreError& e) {
    // Only a file that cannot be moved aside may stop the game; here every file can be.
    std::abort();
  }
  return 0;
}
