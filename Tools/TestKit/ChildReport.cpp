/*
 * Forks a child to run a test body and brings its text back through a pipe, which the parent
 * drains before collecting the exit status.
 */
#include "Tools/TestKit/ChildReport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace TestKit {

std::string ReportFromChild(const std::function<std::string()>& body) {
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  // Unflushed stdio text would be copied into the child and could appear twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(out[0]);
    close(out[1]);
    return "fork failed";
  }
  if (child == 0) {
    close(out[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("threw: ") + e.what();
    }
    if (!report.empty() && write(out[1], report.data(), report.size()) < 0) _exit(2);
    _exit(0);
  }
  // While the parent held this end open, its read loop would never see end of file.
  close(out[1]);
  std::string report;
  char buffer[512];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child died";
  if (WEXITSTATUS(status) != 0) return "the child stopped with code " + std::to_string(WEXITSTATUS(status));
  return report;
}

// The group goes first: after setuid the right to change it is gone.
bool BecomeNobody() { return setgid(65534) == 0 && setuid(65534) == 0; }

}  // namespace TestKit
