#include "paced_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "own_terminal.h"

namespace whirligo::e2e {

PacedTerminal::PacedTerminal(const PacedTerminalOptions& options) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (options.setUp && !options.setUp()) _exit(kChildSetUpFailed);
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "LANG=" + options.lang, "TERM=xterm-256color"};
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TZ"}) {
      if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& setting : environment) envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {WHIRLIGO_BINARY};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execve(WHIRLIGO_BINARY, argv.data(), envp.data());
    _exit(127);
  }
}

PacedTerminal::~PacedTerminal() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PacedTerminal::Type(const std::string& bytes) {
  [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
}

void PacedTerminal::Signal(int signal) { kill(pid_, signal); }

std::size_t PacedTerminal::ReadSome(std::size_t most) {
  pollfd fd{master_, POLLIN, 0};
  if (most == 0 || poll(&fd, 1, 0) <= 0 || (fd.revents & POLLIN) == 0) return 0;
  char buffer[65536];
  const ssize_t got = read(master_, buffer, std::min(most, sizeof buffer));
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
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, 50) < 0) return;
    if ((fd.revents & POLLIN) != 0) {
      char buffer[65536];
      const ssize_t got = read(master_, buffer, sizeof buffer);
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
  return ioctl(master_, FIONREAD, &count) == 0 ? count : 0;
}

bool PacedTerminal::Ended() {
  if (status_ >= 0) return true;
  int status = 0;
  if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return false;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

}  // namespace whirligo::e2e
