// LogCapture: collects the log lines written while it lives (instead of printing them).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log.h"

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Engine::Log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(std::string_view part) const { return Count(part) > 0; }
  // The lines that contain `part`.
  std::size_t Count(std::string_view part) const {
    std::size_t n = 0;
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
};
