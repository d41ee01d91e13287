// ringfight-sim: plays many runs of the real game headless with a simulated player and sums them
// up for designers. See the README's designer section.
//   ringfight-sim [--world N | --campaign [--last-world N] [--attempts N] | --ladder P1,P2,..] [--runs N]
//                 [--seed S | --seed-text SEED] [--policy NAME] [switches] [--assets DIR] [--save FILE]
//                 [--equipment L0,L1,..] [--bank N] [--workers N] [--json FILE] [--html FILE]
//                 [--runs-out FILE] [--quiet]
//   ringfight-sim --compare A.json B.json
//   ringfight-sim --replay FILE   (plays a recorded run; exit 0 when it comes to the recorded end)
// The JSON summary goes to stdout unless --json names a file; the speed goes to stderr.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Records/RecordingFile.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Engine/Log.h"
#include "Tools/Sim/Compare.h"
#include "Tools/Sim/Replay.h"
#include "Tools/Sim/Report.h"
#include "Tools/Sim/Simulation.h"
#include "Tools/Sim/Summary.h"
#include "Tools/Sim/Workers.h"

namespace {

// Printed for an unknown option or a missing value; a malformed number gets only the line that
// Number prints.
const char* kUsage =
    "usage: ringfight-sim [--world N | --campaign [--last-world N] [--attempts N] | --ladder P1,P2,..]\n"
    "                     [--runs N] [--seed S | --seed-text SEED] [--policy random|greedy|expert] [--no-revive] "
    "[--no-videos]\n"
    "                     [--never-pay] [--no-props] [--never-upgrade KIND] [--never-take PROP]\n"
    "                     [--assets DIR] [--save FILE] [--equipment L0,L1,..] [--bank N] [--workers N]\n"
    "                     [--json FILE] [--html FILE] [--runs-out FILE] [--quiet]\n"
    "       ringfight-sim --compare A.json B.json\n"
    "       ringfight-sim --replay FILE\n";

// Refuses empty text, anything left after the digits ("12x") and values below min. It exits the
// process instead of throwing, so callers need no error path.
long Number(const char* option, const char* text, long min) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < min) {
    std::fprintf(stderr, "ringfight-sim: %s wants a whole number of at least %ld, not \"%s\"\n", option, min, text);
    std::exit(1);
  }
  return v;
}

// "3,0,5" gives {3, 0, 5}. Empty parts are not skipped: they reach Number as "" and end the
// program.
std::vector<int> Levels(const char* text) {
  std::vector<int> out;
  std::string s = text;
  size_t at = 0;
  // The test is <= so that a trailing comma still yields a last, empty part: for "3," the second
  // round starts at 2, the size of the text, and Number refuses it.
  while (at <= s.size()) {
    size_t comma = s.find(',', at);
    std::string part = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    out.push_back(static_cast<int>(Number("--equipment", part.c_str(), 0)));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

// A stream that failed to open stays failed, so the one test at the end covers opening as well as
// writing. Binary mode keeps the bytes as they were built.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Throws when the file cannot be opened; main turns that into a message and exit code 1. An empty
// file gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Unlike Levels, this drops empty parts: "greedy,,expert" gives two names, and "," gives none.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

}  // namespace

// Reads all options first, then does one job, the first that applies of: compare, replay, ladder,
// plain simulation. Failures return 1, and results go to stdout or to the named files while
// messages go to stderr.
int main(int argc, char** argv) {
  Tools::Sim::SimOptions options;
  std::string jsonPath, htmlPath, runsPath, switches, ladder;
  std::vector<std::string> compare;
  std::string replayPath;
  bool quiet = false;
  // Remembers an explicit --runs, so that --seed-text lowers the count to 1 only when none was
  // given.
  bool runsGiven = false;
  // The try block covers option parsing as well as the play, so whatever either throws as a
  // std::exception ends in one line on stderr and exit code 1.
  try {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      // Takes the next argument by advancing i, so each call uses one up and the loop goes on
      // after it. The argument is not examined: in "--json --quiet" the file name is "--quiet".
      auto value = [&]() -> const char* {
        if (i + 1 >= argc) {
          std::fprintf(stderr, "ringfight-sim: %s wants a value\n%s", a.c_str(), kUsage);
          std::exit(1);
        }
        return argv[++i];
      };
      if (a == "--world")
        options.world = static_cast<int>(Number("--world", value(), 1));
      else if (a == "--runs") {
        options.runs = static_cast<int>(Number("--runs", value(), 1));
        runsGiven = true;
      } else if (a == "--seed")
        options.seed = std::strtoull(value(), nullptr, 10);
      else if (a == "--seed-text") {
        std::string error;
        std::optional<Script::Run::RunSeed> seed = Script::Run::RunSeed::Parse(value(), error);
        if (!seed) {
          std::fprintf(stderr, "ringfight-sim: --seed-text: %s\n", error.c_str());
          return 1;
        }
        options.runSeed = seed->value;
        // Works in either order: after --runs 50 the flag keeps the 50, and a later --runs
        // overwrites the 1.
        if (!runsGiven) options.runs = 1;
      } else if (a == "--policy")
        options.policy = value();
      else if (a == "--campaign")
        options.campaign = true;
      else if (a == "--last-world")
        options.lastWorld = static_cast<int>(Number("--last-world", value(), 1));
      else if (a == "--attempts")
        options.attempts = static_cast<int>(Number("--attempts", value(), 1));
      else if (a == "--workers")
        options.workers = static_cast<int>(Number("--workers", value(), 1));
      else if (a == "--save")
        options.save.ReadFile(value());
      else if (a == "--equipment")
        options.save.SetEquipment(Levels(value()));
      else if (a == "--bank")
        options.save.SetBank(static_cast<int>(Number("--bank", value(), 0)));
      else if (a == "--json")
        jsonPath = value();
      else if (a == "--html")
        htmlPath = value();
      else if (a == "--quiet")
        quiet = true;
      else if (a == "--no-revive" || a == "--no-videos" || a == "--never-pay" || a == "--no-props")
        switches += "+" + a.substr(2);
      else if (a == "--never-upgrade")
        switches += std::string("+never-upgrade=") + value();
      else if (a == "--never-take")
        switches += std::string("+never-take=") + value();
      else if (a == "--assets")
        options.assets = value();
      else if (a == "--runs-out")
        runsPath = value();
      else if (a == "--ladder")
        ladder = value();
      else if (a == "--replay")
        replayPath = value();
      else if (a == "--compare") {
        // Two separate statements fix the order of the calls, so the first path on the command
        // line is the first one compared.
        compare.push_back(value());
        compare.push_back(value());
      } else {
        std::fprintf(stderr, "ringfight-sim: unknown option %s\n%s", a.c_str(), kUsage);
        return 1;
      }
    }
    // Appended only after the loop, so the switches may stand before or after --policy:
    // "--no-revive --policy greedy" gives "greedy+no-revive".
    options.policy += switches;
    if (!compare.empty()) {
      std::fputs(
          Tools::Sim::Compare::Report(ReadFile(compare[0]), ReadFile(compare[1]), compare[0], compare[1]).c_str(),
          stdout);
      return 0;
    }
    // The game's notes and warnings would drown the summary; its errors still show.
    Engine::Log::SetMinLevel(Engine::LogLevel::Error);
    if (!replayPath.empty()) {
      std::string why;
      std::optional<Script::Records::Recording> rec = Script::Records::ReadRecordingFile(replayPath, why);
      if (!rec) {
        std::fprintf(stderr, "ringfight-sim: %s\n", why.c_str());
        return 1;
      }
      Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
      Scenes::RegisterTemplates(assets);
      Tools::Sim::ReplayReport report = Tools::Sim::PlayRecording(assets, *rec);
      std::fputs(report.Text().c_str(), stdout);
      // Matching alone is not enough: the recording must also have been played for the exit code
      // to be 0.
      return report.played && report.result.matches ? 0 : 1;
    }
    if (!ladder.empty()) {
      // Every world for each policy: the difficulty ladder.
      std::vector<Tools::Sim::LadderRow> rows;
      for (const std::string& name : Split(ladder)) {
        Tools::Sim::LadderRow row;
        // The ladder takes its policy names from its own list, not from options.policy, so the
        // switches are added to each: "random,greedy" with --no-props gives "random+no-props" and
        // "greedy+no-props".
        row.policy = name + switches;
        // The loop has no upper bound; it ends when a Simulation for the next world cannot be
        // built.
        for (int world = 1;; ++world) {
          // A fresh copy for each world leaves options as parsed for the reports below.
          Tools::Sim::SimOptions one = options;
          one.campaign = false;
          one.world = world;
          one.policy = row.policy;
          std::unique_ptr<Tools::Sim::Simulation> sim;
          // Only the construction stands inside this try. An exception thrown while playing goes
          // to the outer handler instead of passing for the end of the worlds.
          try {
            sim = std::make_unique<Tools::Sim::Simulation>(one);
          } catch (const std::exception&) {
            // If even world 1 cannot be built, the cause lies elsewhere, so the error goes on to
            // the outer handler and no empty row is reported.
            if (world == 1) throw;
            break;  // past the last world
          }
          Tools::Sim::Summary s = Tools::Sim::Summary::Of(Tools::Sim::Workers::PlayAll(*sim, one.runs, one.workers));
          // A summary without worlds still adds a default entry, so that index i of the row stays
          // world i + 1.
          row.worlds.push_back(s.worlds.empty() ? Tools::Sim::WorldSummary{} : s.worlds.front());
        }
        rows.push_back(std::move(row));
      }
      const std::string json = Tools::Sim::Report::LadderJson(rows, options);
      if (jsonPath.empty()) {
        std::fputs(json.c_str(), stdout);
      } else if (!WriteFile(jsonPath, json)) {
        std::fprintf(stderr, "ringfight-sim: cannot write %s\n", jsonPath.c_str());
        return 1;
      }
      // The JSON has already been delivered here, so a failed HTML write returns 1 but leaves it
      // in place.
      if (!htmlPath.empty() && !WriteFile(htmlPath, Tools::Sim::Report::LadderHtml(rows, options))) {
        std::fprintf(stderr, "ringfight-sim: cannot write %s\n", htmlPath.c_str());
        return 1;
      }
      return 0;
    }
    // Built before the clock starts, so the reported speed leaves out this setup.
    Tools::Sim::Simulation sim(options);
    auto t0 = std::chrono::steady_clock::now();
    std::vector<Tools::Sim::RunResult> runs = Tools::Sim::Workers::PlayAll(sim, options.runs, options.workers);
    // Read right after PlayAll, so summing up and writing files do not count. This is elapsed
    // time, not the sum over the threads.
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Tools::Sim::Summary summary = Tools::Sim::Summary::Of(runs);
    std::string json = summary.Json(options);
    if (jsonPath.empty()) {
      std::fputs(json.c_str(), stdout);
    } else if (!WriteFile(jsonPath, json)) {
      std::fprintf(stderr, "ringfight-sim: cannot write %s\n", jsonPath.c_str());
      return 1;
    }
    if (!htmlPath.empty() && !WriteFile(htmlPath, Tools::Sim::Report::Html(summary, options))) {
      std::fprintf(stderr, "ringfight-sim: cannot write %s\n", htmlPath.c_str());
      return 1;
    }
    if (!runsPath.empty()) {
      std::string lines;
      // options.policy already carries the switches here, so each line names the player as it was
      // actually restricted.
      for (const Tools::Sim::RunResult& r : runs) lines += Tools::Sim::Summary::RunLine(r, options.policy);
      if (!WriteFile(runsPath, lines)) {
        std::fprintf(stderr, "ringfight-sim: cannot write %s\n", runsPath.c_str());
        return 1;
      }
    }
    // --quiet drops only this speed line. For example, 7200 s of game time in 3 s prints 2400x; a
    // wall time of 0 prints 0x instead of dividing by it.
    if (!quiet)
      std::fprintf(stderr, "ringfight-sim: %zu runs, %.0f s of game time in %.2f s on %d worker(s): %.0fx game time\n",
                   runs.size(), summary.gameSeconds, wall, options.workers, wall > 0 ? summary.gameSeconds / wall : 0);
    // Stuck runs are reported even with --quiet, but they do not change the exit code.
    for (const auto& w : summary.worlds)
      if (w.stuck > 0) std::fprintf(stderr, "ringfight-sim: world %d: %d run(s) got stuck\n", w.world, w.stuck);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringfight-sim: %s\n", e.what());
    return 1;
  }
}
