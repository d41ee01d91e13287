/*
 * Fills two parallel vectors from the log's sink, which the queries then scan in order.
 */
#include "Tools/TestKit/LogCapture.h"

LogCapture::LogCapture() {
  // The sink holds this, so the destructor must clear it.
  Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
    lines.emplace_back(line);
    levels.push_back(level);
  });
}

// Sets an empty sink, not the one before.
LogCapture::~LogCapture() { Engine::Log::SetSink({}); }

std::size_t LogCapture::Count(std::string_view part) const {
  std::size_t n = 0;
  for (const auto& line : lines)
    if (line.find(part) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> LogCapture::At(Engine::LogLevel level) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (levels[i] == level) out.push_back(lines[i]);
  return out;
}
