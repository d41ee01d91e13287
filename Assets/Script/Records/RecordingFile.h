// RecordingFile: a recording as a file of its own, to hand over (a bug report is one file) and to
// play back with the simulator. The game writes it only into its own data folder, under a plain
// file name; reading takes any path and refuses what is not a whole, sound recording.
#pragma once
#include <optional>
#include <string>

#include "Assets/Script/Records/Recording.h"

namespace Script::Records {

// The ending of every recording file.
inline constexpr const char* kRecordingExtension = ".rfrec";
// Files larger than this are not read as recordings.
inline constexpr size_t kMaxRecordingFileBytes = 4 * 1024 * 1024;

// Whether `name` is a plain file name: letters, digits, '-', '_' and '.', not starting with a
// dot, at most 80 characters: no folder, no way out of the data folder.
bool PlainFileName(const std::string& name);

// Writes `rec` as `folder`/`name`; false (and why) when the name is not plain or the write fails.
bool WriteRecordingFile(const std::string& folder, const std::string& name, const Recording& rec, std::string& why);
std::optional<Recording> ReadRecordingFile(const std::string& path, std::string& why);

}  // namespace Script::Records
