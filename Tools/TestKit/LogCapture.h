// LogCapture: the log's lines, kept while it lives instead of going to stderr.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log.h"

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
  std::vector<Engine::LogLevel> levels;  // one for each line

  bool Has(std::string_view part) const { return Count(part) > 0; }
  // The lines that contain `part`.
  std::size_t Count(std::string_view part) const;
  // The lines of exactly that level.
  std::vector<std::string> At(Engine::LogLevel level) const;
};
