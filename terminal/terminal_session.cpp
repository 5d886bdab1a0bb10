#include "terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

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
volatile std::sig_atomic_t gContinues = 0;  // counts every continue
int gWake[2] = {-1, -1};

volatile std::sig_atomic_t gActive = 0;  // the terminal is in the display's modes
int gOutputFd = -1;
volatile std::sig_atomic_t gOutputBlocks = 0;  // gOutputFd is the user's own, blocking
int gModesFd = -1;
termios gUserModes{};
volatile std::sig_atomic_t gHaveModes = 0;
// The restore text in two slots: the program fills the one not in use, then
// makes it the one in use, so a crash never finds a text half changed.
struct RestoreText {
  const char* bytes = nullptr;
  std::size_t size = 0;
  std::size_t cutSize = 0;  // the first bytes, which end what a frame cut short left open
};
RestoreText gRestore[2];
volatile std::sig_atomic_t gRestoreSlot = 0;
alignas(16) char gCrashStack[64 * 1024];

// Signals whose default is to end the program: they end it as SIGTERM does,
// with the terminal given back and status 128 + n.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT,  SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kNotedSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Crashes: the terminal is given back at once, then the signal takes its
// default course (a core dump).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// How long the restore may wait for the terminal in all.
constexpr long long kRestoreMilliseconds = 500;
// A write to a descriptor that blocks takes at most this much at a time,
// once poll() has said the terminal takes more.
constexpr std::size_t kBlockingPiece = 256;

// Everything from here to the handlers is safe in a signal handler.

long long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

int MillisecondsLeft(long long deadline) {
  return static_cast<int>(std::clamp(deadline - NowMilliseconds(), 0LL, 60'000LL));
}

bool ForegroundOf(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group < 0 || group == getpgrp();
}

// Writes the bytes, waiting for the terminal in poll() until the deadline.
void WriteUntil(int fd, const char* bytes, std::size_t size, long long deadline) {
  std::size_t done = 0;
  while (done < size) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return;
    pollfd output{fd, POLLOUT, 0};
    const int ready = poll(&output, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (output.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
    std::size_t piece = size - done;
    if (gOutputBlocks != 0) piece = std::min(piece, kBlockingPiece);
    const ssize_t written = write(fd, bytes + done, piece);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      return;  // a terminal that is gone
    }
  }
}

// Gives the terminal back: the leave string sent and, in the foreground,
// the user's modes set again once the terminal has taken it (in the
// background the modes are the foreground's). `cut`: the program ends or
// stops in the middle of its output (a signal, a crash, a frame not sent
// whole), so the output the terminal has not taken yet is dropped, and the
// restore text goes first, ending what the cut frame left open before the
// leave string.
void GiveBack(bool cut) {
  gActive = 0;
  const long long deadline = NowMilliseconds() + kRestoreMilliseconds;
  const bool foreground = ForegroundOf(gModesFd);
  const RestoreText text = gRestore[gRestoreSlot];
  const char* bytes = text.bytes;
  std::size_t size = text.size;
  if (cut) {
    if (foreground) tcflush(gOutputFd, TCOFLUSH);
  } else {
    bytes += text.cutSize;
    size -= text.cutSize;
  }
  WriteUntil(gOutputFd, bytes, size, deadline);
  // What the terminal has taken, it shows before its modes change back.
  while (MillisecondsLeft(deadline) > 0) {
    int queued = 0;
    if (ioctl(gOutputFd, TIOCOUTQ, &queued) != 0 || queued == 0) break;
    poll(nullptr, 0, 2);
  }
  // A change broken off by a stop (the terminal taken by the shell
  // meanwhile) is left undone: the modes are no longer the program's.
  if (foreground && gHaveModes != 0) tcsetattr(gModesFd, TCSANOW, &gUserModes);
}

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
    case SIGCONT:
      gContinue = 1;
      gContinues = gContinues + 1;
      break;
    default:
      if (gEndingSignal == 0) gEndingSignal = signal;
      break;
  }
  Wake();
  errno = savedErrno;
}

extern "C" void OnCrash(int signal) {
  if (gActive != 0) GiveBack(true);
  // The handler was reset to the default action on entry.
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal breaks off a wait, and a write that blocks, at
  // once.
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void Default(int signal) {
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool SameFile(int a, int b) {
  struct stat x{};
  struct stat y{};
  return fstat(a, &x) == 0 && fstat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// A descriptor of the program's own on the terminal of `fd`, not blocking,
// or -1. By the terminal's name; where that cannot be found (the name not
// reachable, as in a mount namespace with devpts hidden), by opening the
// same file anew; else by the controlling terminal, when that is the
// terminal of `fd`.
int OpenOwnOutput(int fd) {
  constexpr int kFlags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  if (const char* path = ttyname(fd)) {
    const int own = open(path, kFlags);
    if (own >= 0 && SameFile(own, fd)) return own;
    if (own >= 0) close(own);
  }
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  if (const int own = open(path, kFlags); own >= 0) {
    if (isatty(own) && SameFile(own, fd)) return own;
    close(own);
  }
  if (tcgetsid(fd) >= 0) {  // fd is the controlling terminal
    if (const int own = open("/dev/tty", kFlags); own >= 0) {
      if (isatty(own)) return own;
      close(own);
    }
  }
  return -1;
}

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, std::string enter, std::string leave)
    : outputFd_(outputFd), enter_(std::move(enter)), leave_(std::move(leave)) {
  // Output through a descriptor of our own, not blocking, so that the
  // user's standard output keeps its own flags.
  if (const int own = OpenOwnOutput(outputFd); own >= 0) {
    outputFd_ = own;
    ownOutput_ = true;
  }
  gOutputBlocks = ownOutput_ ? 0 : 1;
  gModesFd = isatty(inputFd) ? inputFd : outputFd;
  gOutputFd = outputFd_;
  SetRestoreText();
  if (pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;

  stack_t stack{};
  stack.ss_sp = gCrashStack;
  stack.ss_size = sizeof gCrashStack;
  sigaltstack(&stack, nullptr);
  for (int signal : kEndingSignals) Install(signal, NoteSignal, 0);
  for (int signal : kNotedSignals) Install(signal, NoteSignal, 0);
  for (int signal : kCrashSignals) Install(signal, OnCrash, SA_RESETHAND | SA_ONSTACK);

  if (InForeground()) TryTake();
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
  gRestoreSlot = 0;
  gRestore[0] = gRestore[1] = RestoreText{};
  if (ownOutput_) close(outputFd_);
  gOutputFd = -1;
  gEndingSignal = 0;
  gSuspend = 0;
  gResize = 0;
  gContinue = 0;
}

void TerminalSession::SetEndSynchronizedUpdate(bool end) {
  endSynchronizedUpdate_ = end;
  SetRestoreText();
}

void TerminalSession::SetRestoreText() {
  // The restore ends what a frame cut short may have left open (a
  // synchronized update, colours, the line-drawing set: the leave string
  // starts with the last two), before the rest of the leave string.
  const int next = 1 - gRestoreSlot;
  std::string& text = restoreText_[next];
  text = endSynchronizedUpdate_ ? kEndFrame : "";
  const std::size_t cutSize = text.size();
  text += leave_;
  gRestore[next] = RestoreText{text.data(), text.size(), cutSize};
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gRestoreSlot = next;
}

bool TerminalSession::Held() const { return gActive != 0; }

bool TerminalSession::InForeground() const { return ForegroundOf(gModesFd); }

// One attempt at the modes and the screen. False when it was broken off
// (the program stopped and continued meanwhile): the caller looks again.
bool TerminalSession::TryTake() {
  termios modes{};
  if (tcgetattr(gModesFd, &modes) == 0) {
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
    if (tcsetattr(gModesFd, TCSANOW, &modes) != 0 && errno == EINTR) return false;
  }
  gActive = 1;
  gContinue = 0;
  pending_.clear();
  sent_ = 0;
  Send(enter_);
  return true;
}

bool TerminalSession::Take() {
  while (gActive == 0) {
    if (gEndingSignal != 0) return false;
    if (InForeground()) {
      TryTake();
      continue;
    }
    // Stop as the terminal would stop a job that sets its modes from the
    // background: the whole process group, so that a shell sees the job
    // stopped even when the program runs under a wrapper.
    kill(0, SIGTTOU);
    // Continued, and still not in the foreground (or the stop was not
    // taken, as in a process group no shell looks after): look again at the
    // next signal, or in a moment.
    if (InForeground() || gEndingSignal != 0) continue;
    pollfd wake{gWake[0], POLLIN, 0};
    poll(&wake, 1, 100);
    DrainWake();
  }
  return true;
}

void TerminalSession::Release() {
  const bool cut = Sending() || gEndingSignal != 0;
  pending_.clear();
  sent_ = 0;
  if (gActive != 0) GiveBack(cut);
}

void TerminalSession::Restore() {
  if (restored_) return;
  restored_ = true;
  Release();
}

void TerminalSession::Suspend() {
  const std::sig_atomic_t continues = gContinues;
  Release();
  // Continued while the terminal was given back (a stop that came from the
  // terminal being taken meanwhile): there is nothing left to stop for.
  if (gContinues != continues) return;
  // Stop as the suspend key asks, then carry on from here when continued.
  Default(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  Install(SIGTSTP, NoteSignal, 0);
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
    std::size_t piece = pending_.size() - sent_;
    if (!ownOutput_) {
      // The user's own descriptor, which blocks: a piece at a time, only
      // when the terminal takes more, and none once the program is to end.
      if (gEndingSignal != 0) return false;
      pollfd output{outputFd_, POLLOUT, 0};
      if (poll(&output, 1, 0) <= 0) return false;
      piece = std::min(piece, kBlockingPiece);
    }
    const ssize_t written = write(outputFd_, pending_.data() + sent_, piece);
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

}  // namespace whirligo
