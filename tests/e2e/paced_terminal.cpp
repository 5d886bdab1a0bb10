#include "paced_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "own_terminal.h"

namespace whirligo::e2e {

namespace {

PtyChildOptions ChildOptions(const PacedTerminalOptions& options) {
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "LANG=" + options.lang, "TERM=xterm-256color"};
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TZ"}) {
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  std::vector<std::string> argv = {WHIRLIGO_BINARY};
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  return {.argv = std::move(argv),
          .environment = std::move(environment),
          .rows = options.rows,
          .columns = options.columns,
          .noCoreDump = true,
          .setUp = options.setUp};
}

}  // namespace

PacedTerminal::PacedTerminal(const PacedTerminalOptions& options) : child_(ChildOptions(options)) {}

void PacedTerminal::Type(const std::string& bytes) { child_.Type(bytes); }

void PacedTerminal::Signal(int signal) { child_.Signal(signal); }

std::size_t PacedTerminal::ReadSome(std::size_t most) {
  pollfd fd{child_.Master(), POLLIN, 0};
  if (most == 0 || poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) return 0;
  char buffer[65536];
  const ssize_t got = read(child_.Master(), buffer, std::min(most, sizeof buffer));
  if (got <= 0) return 0;
  output_.append(buffer, static_cast<std::size_t>(got));
  Answer();
  return static_cast<std::size_t>(got);
}

void PacedTerminal::Answer() {
  for (const std::string& answer : AnswersToQuestions(output_, questionsSeen_, PtyAnswers{})) Type(answer);
}

bool PacedTerminal::ReadUntil(int bytesPerSecond, const std::function<bool()>& condition,
                              std::chrono::milliseconds deadline) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  double taken = 0.0;
  while (true) {
    if (condition()) return true;
    const auto now = Clock::now();
    if (now - start >= deadline) return false;
    // What the pace allows by now, less what was read; a little at a time.
    const double allowed = bytesPerSecond * std::chrono::duration<double>(now - start).count() - taken;
    if (allowed >= 1.0) taken += static_cast<double>(ReadSome(static_cast<std::size_t>(allowed)));
    poll(nullptr, 0, 5);
  }
}

void PacedTerminal::ReadRest(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    pollfd fd{child_.Master(), POLLIN, 0};
    if (poll(&fd, 1, 50) < 0) return;
    if ((fd.revents & POLLIN) != 0) {
      char buffer[65536];
      const ssize_t got = read(child_.Master(), buffer, sizeof buffer);
      if (got > 0) {
        output_.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      return;  // the program's side is closed: nothing more comes
    }
    if ((fd.revents & (POLLHUP | POLLERR)) != 0) return;
  }
}

int PacedTerminal::Unread() const {
  int count = 0;
  return ioctl(child_.Master(), FIONREAD, &count) == 0 ? count : 0;
}

}  // namespace whirligo::e2e
