/*
 * Puts a recording on disk and takes it back, leaving the bytes themselves to Encode and Decode.
 * Writing goes to a .part file beside the target, which is then renamed to it; reading checks the
 * kind and size of the file before loading it. Failures come back as false or null with a reason
 * in `why`.
 */
#include "Assets/Script/Records/RecordingFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Script::Records {

bool PlainFileName(const std::string& name) {
  // Without the test for a leading dot, ".." would pass; folder separators fail the character
  // test.
  if (name.empty() || name.size() > 80 || name[0] == '.') return false;
  for (char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

bool WriteRecordingFile(const std::string& folder, const std::string& name, const Recording& rec, std::string& why) {
  if (!PlainFileName(name)) {
    why = "\"" + name + "\" is not a plain file name";
    return false;
  }
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::path(folder.empty() ? "." : folder) / name;
  const std::filesystem::path partial = target.string() + ".part";
  const std::vector<uint8_t> bytes = rec.Encode();
  {
    // The block ends the stream, and so closes the file, before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      why = "cannot write " + partial.string();
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    // Told before the remove, which overwrites ec.
    why = "cannot write " + target.string() + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

std::optional<Recording> ReadRecordingFile(const std::string& path, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = "there is no file " + path;
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // Checked before the buffer is made, which is as large as the file. An empty file gets past here
  // and is refused by Decode.
  if (ec || size > kMaxRecordingFileBytes) {
    why = path + " is too large to be a recording";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    why = "cannot read " + path;
    return std::nullopt;
  }
  std::optional<Recording> rec = Recording::Decode(bytes, why);
  if (!rec) why = path + ": " + why;
  return rec;
}

}  // namespace Script::Records
