/*
 * Filters, bounds and sends out log lines. Write and the setters share one state under one mutex.
 * A line passes the minimum level, then the check for repeated warnings, is cut to length and goes
 * to the file, and to stderr when no sink is installed. The sink gets the uncut message last,
 * after the lock is released.
 */
#include "Engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace Engine {

namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minLevel = LogLevel::Info;
  LogLevel terminalLevel = LogLevel::Debug;
  Log::Sink sink;
  std::string path;
  std::ofstream file;
  size_t fileBytes = 0;
  std::map<std::string, size_t, std::less<>> repeats;  // warning text -> times said again

  ~LogState() { CloseFile(); }

  // Runs with the mutex held, except when the state is destroyed.
  void Append(std::string_view line) {
    if (!file.is_open()) return;
    // The 1 is the newline: at 1048570 bytes a line of 5 still fits exactly, while one of 6 starts
    // a new file. Repeat counts carry on across that change.
    if (fileBytes + line.size() + 1 > Log::kMaxFileBytes) {
      // Start anew, keeping what was written as the previous log.
      file << "[info] the log goes on in a new file; this one is kept as '" << path << ".1'\n";
      file.close();
      OpenFile(true);
      if (!file.is_open()) return;
    }
    file << line << '\n';
    // Flushed per line so the file still tells the story after a crash.
    file.flush();
    fileBytes += line.size() + 1;
  }

  void OpenFile(bool keepPrevious) {
    file.clear();
    fileBytes = 0;
    if (path.empty()) return;
    std::error_code ec;
    if (keepPrevious && std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
    file.open(path, std::ios::out | std::ios::trunc);
    if (!file.is_open()) file.clear();
  }

  // Clearing the counts lets a warning be said in full again in the next file.
  void CloseFile() {
    for (auto& [text, count] : repeats)
      if (count > 0) Append("[warning] said " + std::to_string(count) + " more times: " + text);
    repeats.clear();
    if (file.is_open()) file.close();
    file.clear();
  }
};

LogState& State() {
  static LogState state;
  return state;
}

// The line as the file and the terminal show it: cut past kMaxLineBytes, never inside a UTF-8 sequence.
std::string Bounded(std::string_view name, std::string_view message) {
  std::string line = "[" + std::string(name) + "] ";
  if (message.size() <= Log::kMaxLineBytes) return line.append(message);
  // Bytes of the form 10xxxxxx continue a character, so the cut steps back to its first byte. If a
  // three-byte character starts at byte 1999, a message of 2500 bytes is cut there and reports 501
  // more.
  size_t cut = Log::kMaxLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  return line.append(message.substr(0, cut)) + " ... (" + std::to_string(message.size() - cut) + " more bytes)";
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  Sink sink;
  {
    std::lock_guard lock(state.mutex);
    if (level < state.minLevel) {
      return;
    }
    bool repeated = false;
    if (level == LogLevel::Warning) {
      // Looked up by the whole message, so long warnings that differ only past the cut stay
      // distinct.
      auto found = state.repeats.find(message);
      if (found != state.repeats.end()) {
        ++found->second;
        repeated = true;
      } else if (state.repeats.size() < kMaxRemembered) {
        state.repeats.emplace(std::string(message), 0);
      }
    }
    if (!repeated) {
      const std::string line = Bounded(LevelName(level), message);
      state.Append(line);
      if (!state.sink && level >= state.terminalLevel) std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (!state.sink) return;
    // The copy stays valid if another thread replaces the sink during the call.
    sink = state.sink;
  }
  // Called outside the lock so a sink may itself log without deadlocking.
  sink(level, message);
}

void Log::SetFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Closed before the path changes, so the repeat counts, and a new file they may start, belong to
  // the old path.
  state.CloseFile();
  state.path = path;
  state.OpenFile(true);
}

void Log::SetMinLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.minLevel = level;
}

void Log::SetTerminalLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.terminalLevel = level;
}

void Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

}  // namespace Engine
