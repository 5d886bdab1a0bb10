#include "own_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

namespace whirligo::e2e {

OwnTerminal::OwnTerminal(PtyOptions options) : answers_(std::move(options.answers)) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  const std::string lang = "LANG=" + options.lang;
  const std::string term = "TERM=" + options.term;
  std::vector<std::string> argv;
  if (!options.shellFirst.empty()) {
    argv = {"/bin/sh", "-c", options.shellFirst + " && exec \"$0\" \"$@\"", WHIRLIGO_BINARY};
  } else {
    argv = {WHIRLIGO_BINARY};
  }
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const char* environment[] = {"PATH=/usr/bin:/bin", lang.c_str(), term.c_str(), nullptr};
    execve(args[0], args.data(), const_cast<char**>(environment));
    _exit(127);
  }
}

OwnTerminal::~OwnTerminal() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void OwnTerminal::Type(const std::string& bytes) {
  [[maybe_unused]] auto n = write(master_, bytes.data(), bytes.size());
}

void OwnTerminal::TypeReading(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    pollfd fds[1] = {{master_, POLLOUT, 0}};
    if (poll(fds, 1, 10) > 0 && (fds[0].revents & POLLOUT) != 0) {
      const std::size_t chunk = std::min<std::size_t>(bytes.size() - sent, 512);
      const ssize_t written = write(master_, bytes.data() + sent, chunk);
      if (written <= 0) return;
      sent += static_cast<std::size_t>(written);
    }
    ReadOnce(0);
    if (!Running()) return;
  }
}

int OwnTerminal::InputWaiting() const {
  const char* name = ptsname(master_);
  if (name == nullptr) return -1;
  const int slave = open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) return -1;
  termios modes{};
  int waiting = -1;
  if (tcgetattr(slave, &modes) == 0) {
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    tcsetattr(slave, TCSANOW, &modes);
    if (ioctl(slave, FIONREAD, &waiting) != 0) waiting = -1;
  }
  close(slave);
  return waiting;
}

void OwnTerminal::Signal(int signal) { kill(pid_, signal); }

void OwnTerminal::ReadOnce(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN) != 0) {
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      reads_.push_back({output_.size(), Clock::now()});
      output_.append(buffer, static_cast<std::size_t>(got));
    }
  }
  Answer();
}

// The questions in the output not yet looked at get their answers, due
// after the delay; answers due are sent.
std::vector<std::string> AnswersToQuestions(const std::string& output, std::size_t& seen, const PtyAnswers& answers) {
  const std::pair<std::string_view, const std::string*> questions[] = {
      {"\x1b[?2026$p", &answers.mode}, {"\x1b[6n", &answers.position}, {"\x1b[c", &answers.attributes}};
  std::vector<std::string> due;
  for (;;) {
    std::size_t first = std::string::npos;
    std::size_t length = 0;
    const std::string* answer = nullptr;
    for (const auto& [question, reply] : questions) {
      const std::size_t at = output.find(question, seen);
      if (at < first) {
        first = at;
        length = question.size();
        answer = reply;
      }
    }
    if (first == std::string::npos) break;
    seen = first + length;
    if (!answer->empty()) due.push_back(*answer);
  }
  if (seen + 16 < output.size()) seen = output.size() - 16;
  return due;
}

void OwnTerminal::Answer() {
  for (std::string& answer : AnswersToQuestions(output_, questionsSeen_, answers_)) {
    due_.push_back({Clock::now() + answers_.delay, std::move(answer)});
  }
  while (!due_.empty() && due_.front().first <= Clock::now()) {
    Type(due_.front().second);
    answeredAt_ = Clock::now();
    due_.erase(due_.begin());
  }
}

void OwnTerminal::Read(std::chrono::milliseconds time) {
  const auto end = Clock::now() + time;
  while (Clock::now() < end) ReadOnce(5);
}

bool OwnTerminal::ReadUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (Clock::now() < end) {
    if (condition()) return true;
    ReadOnce(5);
  }
  return condition();
}

bool OwnTerminal::Running() {
  if (status_ >= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // What the display wrote before it ended may still wait in the pty:
    // read it all, so a test that waited for the end sees the whole output.
    for (std::size_t before = output_.size() + 1; before != output_.size();) {
      before = output_.size();
      ReadOnce(0);
    }
    return false;
  }
  return true;
}

bool OwnTerminal::Ended(std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (Clock::now() < end) {
    if (!Running()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !Running();
}

OwnTerminal::Clock::time_point OwnTerminal::ReadAt(std::size_t offset) const {
  Clock::time_point at{};
  for (const auto& [start, time] : reads_) {
    if (start > offset) break;
    at = time;
  }
  return at;
}

}  // namespace whirligo::e2e
