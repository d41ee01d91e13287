// Runs a piece of a test in a child process of its own (for what must not touch the test
// process: another user, a private mount, a changed environment) and hands back what it said.
#pragma once
#include <functional>
#include <string>

namespace TestKit {

// Runs `body` in a forked child. Answers what `body` returned ("" when all went well), "threw: …"
// when it threw, "the child died" when it was killed, and "the child stopped with code N" when it
// left with `_exit(N)` for N other than 0.
std::string ReportFromChild(const std::function<std::string()>& body);

// In a child: becomes the unprivileged user "nobody". False when it cannot (not root).
bool BecomeNobody();

}  // namespace TestKit
