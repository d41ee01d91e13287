#include "Engine/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace Engine {

namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minLevel = LogLevel::Info;
  LogLevel terminalLevel = LogLevel::Debug;
  Log::Sink sink;
  std::ofstream file;
};

LogState& State() {
  static LogState state;
  return state;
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
    const std::string_view name = LevelName(level);
    if (state.file.is_open()) {
      state.file << '[' << name << "] " << message << '\n';
      // Flushed per line so the file still tells the story after a crash.
      state.file.flush();
    }
    if (!state.sink) {
      if (level < state.terminalLevel) return;
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                   static_cast<int>(message.size()), message.data());
      return;
    }
    sink = state.sink;
  }
  // Called outside the lock so a sink may itself log without deadlocking.
  sink(level, message);
}

void Log::SetFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
  state.file.clear();
  if (!path.empty()) {
    state.file.open(path, std::ios::out | std::ios::app);
    if (!state.file.is_open()) {
      state.file.clear();
    }
  }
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
