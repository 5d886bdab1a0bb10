#include "terminal/terminal_restore.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace whirligo::restore {

volatile std::sig_atomic_t gEndingSignal = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gContinue = 0;
volatile std::sig_atomic_t gContinues = 0;
int gWake[2] = {-1, -1};

volatile std::sig_atomic_t gActive = 0;
int gInputFd = -1;
int gOutputFd = -1;
volatile std::sig_atomic_t gOutputBlocks = 0;
int gModesFd = -1;
termios gUserModes{};
volatile std::sig_atomic_t gHaveModes = 0;
RestoreText gRestore[2];
volatile std::sig_atomic_t gRestoreSlot = 0;
std::atomic<long long> gAnswersUntil{0};

namespace {

alignas(16) char gCrashStack[64 * 1024];

// Signals whose default is to end the program: they end it as SIGTERM does,
// with the terminal given back and status 128 + n.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,  SIGPIPE,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kNotedSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Crashes: the terminal is given back at once, then the signal takes its
// default course (a core dump).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// How long the restore may wait for the terminal in all.
constexpr long long kRestoreMilliseconds = 500;

int MillisecondsLeft(long long deadline) {
  return static_cast<int>(std::clamp(deadline - NowMilliseconds(), 0LL, 60'000LL));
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

// The end of the answer to device attributes (CSI ? ... c), which the
// terminal sends last, looked for byte by byte.
class AttributesEnd {
 public:
  // True once the byte ends that answer.
  bool Ends(unsigned char byte) {
    switch (state_) {
      case 1:
        state_ = byte == '[' ? 2 : 0;
        break;
      case 2:
        state_ = byte == '?' ? 3 : 0;
        break;
      case 3:
        if (byte == 'c') return true;
        if ((byte >= '0' && byte <= '9') || byte == ';') return false;
        state_ = 0;
        break;
      default:
        state_ = 0;
        break;
    }
    if (state_ == 0 && byte == 0x1b) state_ = 1;
    if (state_ == 0 && byte == 0x9b) state_ = 2;  // the 8-bit CSI
    return false;
  }

 private:
  int state_ = 0;
};

// Reads and drops the answers still on their way, until the answer to
// device attributes has come or they may no longer come, a moment at most.
void ReadAnswers() {
  const long long until = gAnswersUntil.load();
  if (until == 0 || gInputFd < 0) return;
  const long long deadline = std::min(until, NowMilliseconds() + kAnswersReadMilliseconds);
  AttributesEnd end;
  for (;;) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return;
    pollfd input{gInputFd, POLLIN, 0};
    const int ready = poll(&input, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (input.revents & POLLIN) == 0) return;
    unsigned char bytes[512];
    const ssize_t got = read(gInputFd, bytes, sizeof bytes);
    if (got <= 0) return;
    for (ssize_t i = 0; i < got; ++i) {
      if (end.Ends(bytes[i])) {
        gAnswersUntil.store(0);
        return;
      }
    }
  }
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
    case SIGWINCH:
      gResize = 1;
      break;
    case SIGTSTP:
      gSuspend = 1;
      break;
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
  if (gActive != 0) GiveBack(true, true);
  // The handler was reset to the default action on entry.
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal breaks off a wait, and a write that blocks, at
  // once.
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void Default(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

long long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

bool ForegroundOf(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group < 0 || group == getpgrp();
}

void GiveBack(bool cut, bool readAnswers) {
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
  // TIOCOUTQ (Linux, the BSDs, macOS) tells what it has still to show;
  // where there is no such call the modes change back at once, since
  // tcdrain could wait for ever on a terminal that does not read.
#ifdef TIOCOUTQ
  while (MillisecondsLeft(deadline) > 0) {
    int queued = 0;
    if (ioctl(gOutputFd, TIOCOUTQ, &queued) != 0 || queued == 0) break;
    poll(nullptr, 0, 2);
  }
#endif
  // Answers that came after the user's modes are back would be echoed and
  // left to the shell.
  if (readAnswers && foreground) ReadAnswers();
  // A change broken off by a stop (the terminal taken by the shell
  // meanwhile) is left undone: the modes are no longer the program's.
  if (foreground && gHaveModes != 0) tcsetattr(gModesFd, TCSANOW, &gUserModes);
}

void InstallHandlers() {
  stack_t stack{};
  stack.ss_sp = gCrashStack;
  stack.ss_size = sizeof gCrashStack;
  sigaltstack(&stack, nullptr);
  for (int signal : kEndingSignals) Install(signal, NoteSignal, 0);
  for (int signal : kNotedSignals) Install(signal, NoteSignal, 0);
  for (int signal : kCrashSignals) Install(signal, OnCrash, SA_RESETHAND | SA_ONSTACK);
}

void RemoveHandlers() {
  for (int signal : kEndingSignals) Default(signal);
  for (int signal : kNotedSignals) Default(signal);
  for (int signal : kCrashSignals) Default(signal);
}

void DefaultSuspend() { Default(SIGTSTP); }
void NoteSuspend() { Install(SIGTSTP, NoteSignal, 0); }

}  // namespace whirligo::restore
