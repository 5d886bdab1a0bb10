#include "terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "terminal/synchronized_output.h"

namespace whirligo {

namespace {

// What the signal handlers share with the program. Handlers only note a
// signal and wake the loop; the loop acts on it. The crash handler alone
// acts at once, with what is prepared here for it.
volatile std::sig_atomic_t gEndingSignal = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gContinue = 0;
int gWake[2] = {-1, -1};

volatile std::sig_atomic_t gActive = 0;  // the terminal is in the display's modes
int gOutputFd = -1;
int gModesFd = -1;
termios gUserModes{};
volatile std::sig_atomic_t gHaveModes = 0;
// The crash handler's copy of the restore string, whole whatever its length;
// set only while the terminal is not in the display's modes.
const char* gLeave = "";
std::size_t gLeaveLength = 0;
alignas(16) char gCrashStack[64 * 1024];

// Signals whose default is to end the program: they end it as SIGTERM does,
// with the terminal given back and status 128 + n.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,  SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kNotedSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Crashes: the terminal is given back at once, then the signal takes its
// default course (a core dump).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

void Wake() {
  if (gWake[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(gWake[1], &byte, 1);
  }
}

extern "C" void NoteSignal(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGWINCH: gResize = 1; break;
    case SIGTSTP: gSuspend = 1; break;
    case SIGCONT: gContinue = 1; break;
    default:
      if (gEndingSignal == 0) gEndingSignal = signal;
      break;
  }
  Wake();
  errno = savedErrno;
}

extern "C" void OnCrash(int signal) {
  if (gActive != 0) {
    gActive = 0;
    [[maybe_unused]] const ssize_t written = write(gOutputFd, gLeave, gLeaveLength);
    if (gHaveModes != 0) tcsetattr(gModesFd, TCSANOW, &gUserModes);
  }
  // The handler was reset to the default action on entry.
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal breaks off a wait at once.
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void Default(int signal) {
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, std::string enter, std::string leave)
    : outputFd_(outputFd), enter_(std::move(enter)), leave_(std::move(leave)) {
  // Output through a descriptor of our own, not blocking, so that the
  // user's standard output keeps its own flags.
  if (const char* path = ttyname(outputFd)) {
    const int own = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own >= 0) {
      outputFd_ = own;
      ownOutput_ = true;
    }
  }
  gModesFd = isatty(inputFd) ? inputFd : outputFd;
  gOutputFd = outputFd_;
  // Never freed: a crash during the exit still finds it.
  static std::string* const crashLeave = new std::string;
  *crashLeave = leave_;
  gLeave = crashLeave->data();
  gLeaveLength = crashLeave->size();
  if (pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;

  stack_t stack{};
  stack.ss_sp = gCrashStack;
  stack.ss_size = sizeof gCrashStack;
  sigaltstack(&stack, nullptr);
  for (int signal : kEndingSignals) Install(signal, NoteSignal, 0);
  for (int signal : kNotedSignals) Install(signal, NoteSignal, 0);
  for (int signal : kCrashSignals) Install(signal, OnCrash, SA_RESETHAND | SA_ONSTACK);

  TakeModes();
  Send(enter_);
}

TerminalSession::~TerminalSession() {
  Restore();
  for (int signal : kEndingSignals) Default(signal);
  for (int signal : kNotedSignals) Default(signal);
  for (int signal : kCrashSignals) Default(signal);
  for (int& fd : gWake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  if (ownOutput_) close(outputFd_);
  gOutputFd = -1;
  gEndingSignal = 0;
  gSuspend = 0;
  gResize = 0;
  gContinue = 0;
}

void TerminalSession::TakeModes() {
  termios modes{};
  if (tcgetattr(gModesFd, &modes) != 0) {
    gActive = 1;
    return;
  }
  gUserModes = modes;
  gHaveModes = 1;
  // Keys one at a time and unechoed; Ctrl-S and Ctrl-Q are keys, not flow
  // control; Enter stays 13 and Ctrl-J 10. Ctrl-C and Ctrl-Z keep raising
  // their signals, without the flush that would throw away output the
  // terminal has not read yet (the restore among it).
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  modes.c_lflag |= NOFLSH | ISIG;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  tcsetattr(gModesFd, TCSANOW, &modes);
  gActive = 1;
}

int TerminalSession::WakeFd() const { return gWake[0]; }
int TerminalSession::EndingSignal() { return gEndingSignal; }

bool TerminalSession::TakeSuspend() {
  const bool asked = gSuspend != 0;
  gSuspend = 0;
  return asked;
}

bool TerminalSession::TakeResize() {
  const bool asked = gResize != 0;
  gResize = 0;
  return asked;
}

bool TerminalSession::TakeContinue() {
  const bool asked = gContinue != 0;
  gContinue = 0;
  return asked;
}

void TerminalSession::DrainWake() {
  char drain[64];
  if (gWake[0] >= 0) {
    while (read(gWake[0], drain, sizeof drain) > 0) {
    }
  }
}

void TerminalSession::Send(std::string_view bytes) {
  if (Sending()) {
    pending_.append(bytes);
    Flush();
    return;
  }
  pending_.assign(bytes);
  sent_ = 0;
  Flush();
}

bool TerminalSession::Flush() {
  while (Sending()) {
    const ssize_t written = write(outputFd_, pending_.data() + sent_, pending_.size() - sent_);
    if (written > 0) {
      sent_ += static_cast<std::size_t>(written);
      continue;
    }
    // Not taken now (a terminal that is not reading), or broken off by a
    // signal: the rest waits.
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    pending_.clear();  // a terminal that is gone
    sent_ = 0;
    return true;
  }
  pending_.clear();
  sent_ = 0;
  return true;
}

// Sends the bytes, waiting for the terminal at most `limit`.
void TerminalSession::SendWithin(std::string_view bytes, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  Send(bytes);
  while (Sending()) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0) break;
    pollfd output{outputFd_, POLLOUT, 0};
    if (poll(&output, 1, left) < 0 && errno != EINTR) break;
    if ((output.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) break;
    Flush();
  }
  // What the terminal has taken, it shows before its modes change back.
  while (MillisecondsLeft(deadline) > 0) {
    int queued = 0;
    if (ioctl(outputFd_, TIOCOUTQ, &queued) != 0 || queued == 0) break;
    poll(nullptr, 0, 2);
  }
}

void TerminalSession::Restore() {
  if (restored_) return;
  restored_ = true;
  gActive = 0;
  // Output the terminal has not taken yet goes first, the leave string
  // behind it. If the terminal still has not taken it all, what is left is
  // dropped and the leave string follows an end to the frame cut off (a
  // cancel for a sequence cut short).
  const bool frameWaiting = Sending();
  SendWithin(leave_, std::chrono::milliseconds(300));
  if (frameWaiting && Sending()) {
    pending_.clear();
    sent_ = 0;
    std::string close = "\x18";
    if (synchronizedOutput_) close += kEndFrame;
    close += leave_;
    SendWithin(close, std::chrono::milliseconds(100));
  }
  if (gHaveModes != 0) tcsetattr(gModesFd, TCSANOW, &gUserModes);
}

void TerminalSession::Suspend() {
  SendWithin(leave_, std::chrono::milliseconds(300));
  gActive = 0;
  if (gHaveModes != 0) tcsetattr(gModesFd, TCSANOW, &gUserModes);
  // Stop as the suspend key asks, then carry on from here when continued.
  Default(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  Install(SIGTSTP, NoteSignal, 0);
  gContinue = 0;
  TakeModes();
  Send(enter_);
}

}  // namespace whirligo
