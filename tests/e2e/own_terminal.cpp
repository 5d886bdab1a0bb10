#include "own_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string_view>
#include <thread>
#include <utility>

namespace whirligo::e2e {

namespace {

PtyChildOptions ChildOptions(const PtyOptions& options) {
  std::vector<std::string> argv;
  if (!options.shellFirst.empty()) {
    argv = {"/bin/sh", "-c", options.shellFirst + " && exec \"$0\" \"$@\"", WHIRLIGO_BINARY};
  } else {
    argv = {WHIRLIGO_BINARY};
  }
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
  return {.argv = std::move(argv),
          .environment = {"PATH=/usr/bin:/bin", "LANG=" + options.lang, "TERM=" + options.term},
          .rows = options.rows,
          .columns = options.columns,
          .noCoreDump = false,
          .setUp = {}};
}

}  // namespace

OwnTerminal::OwnTerminal(PtyOptions options) : answers_(std::move(options.answers)), child_(ChildOptions(options)) {}

void OwnTerminal::Type(const std::string& bytes) { child_.Type(bytes); }

void OwnTerminal::TypeReading(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    pollfd fds[1] = {{child_.Master(), POLLOUT, 0}};
    if (poll(fds, 1, 10) > 0 && (fds[0].revents & POLLOUT) != 0) {
      const std::size_t chunk = std::min<std::size_t>(bytes.size() - sent, 512);
      const ssize_t written = write(child_.Master(), bytes.data() + sent, chunk);
      if (written <= 0) return;
      sent += static_cast<std::size_t>(written);
    }
    ReadOnce(0);
    if (!Running()) return;
  }
}

int OwnTerminal::InputWaiting() const {
  const char* name = ptsname(child_.Master());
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

void OwnTerminal::Signal(int signal) { child_.Signal(signal); }

void OwnTerminal::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(child_.Master(), TIOCSWINSZ, &size);
}

void OwnTerminal::ReadOnce(int timeoutMs) {
  pollfd fd{child_.Master(), POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN) != 0) {
    char buffer[65536];
    const ssize_t got = read(child_.Master(), buffer, sizeof buffer);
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
  if (readToTheEnd_) return false;
  if (!child_.Ended()) return true;
  // What the display wrote before it ended may still wait in the pty: read
  // it all, so a test that waited for the end sees the whole output.
  readToTheEnd_ = true;
  for (std::size_t before = output_.size() + 1; before != output_.size();) {
    before = output_.size();
    ReadOnce(0);
  }
  return false;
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
