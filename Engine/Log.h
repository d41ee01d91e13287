// Log: the game's one diagnostic channel. Lines go to stderr (or to a sink that tests
// install) and, once a file is set, are appended to that file as well. The game keeps notes
// for developers (info and debug) in the file only, unless asked to be verbose: stderr can be
// given a level of its own. Never pass a secret.
// The file and stderr are kept readable: a line longer than kMaxLineBytes is cut (saying how
// much was left out), a warning already said is not said again but counted (the counts are
// written when the file is closed), and the file is started anew past kMaxFileBytes. Setting a
// file keeps the one before as "<path>.1", so the log of the last run survives the next start.
// A sink (tests) sees every line whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log() = delete;

  // Lines below the minimum level are dropped everywhere (sink, stderr and file).
  static void Write(LogLevel level, std::string_view message);
  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  // Also appends every line to this file; a file that cannot be opened is ignored,
  // and an empty path stops writing to a file.
  static void SetFile(const std::string& path);
  static void SetMinLevel(LogLevel level);
  // Lines below this level skip stderr but still reach the file (and a sink). Default: all.
  static void SetTerminalLevel(LogLevel level);
  // Replaces the stderr output (tests capture lines with it); an empty function restores it.
  static void SetSink(Sink sink);

  static std::string_view LevelName(LogLevel level);

  static constexpr size_t kMaxLineBytes = 2000;
  static constexpr size_t kMaxFileBytes = 1 << 20;
  // Warnings remembered for counting repeats; past this many, new ones are all said.
  static constexpr size_t kMaxRemembered = 512;
};

}  // namespace Engine
