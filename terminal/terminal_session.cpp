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
#include "terminal/terminal_restore.h"

namespace whirligo {

namespace {

using namespace restore;

bool SameFile(int a, int b) {
  struct stat x {};
  struct stat y {};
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
#ifdef __linux__
  // Linux's /proc/self/fd/N opens the file anew, with flags of its own.
  // (The /dev/fd/N of the BSDs and macOS duplicates the descriptor, whose
  // flags are the user's, so it is no way there.)
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  if (const int own = open(path, kFlags); own >= 0) {
    if (isatty(own) && SameFile(own, fd)) return own;
    close(own);
  }
#endif
  if (tcgetsid(fd) >= 0) {  // fd is the controlling terminal
    if (const int own = open("/dev/tty", kFlags); own >= 0) {
      if (isatty(own)) return own;
      close(own);
    }
  }
  return -1;
}

// The pipe that wakes the wait on a signal, both ends not blocking and
// closed on exec. pipe2 does it at once where there is one (Linux, the
// BSDs); elsewhere (macOS) pipe and then fcntl, which is as good here
// since the program starts no other program meanwhile.
bool OpenWakePipe(int (&ends)[2]) {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
  return pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0;
#else
  if (pipe(ends) != 0) return false;
  for (const int end : ends) {
    if (fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK) != 0 || fcntl(end, F_SETFD, FD_CLOEXEC) != 0) {
      close(ends[0]);
      close(ends[1]);
      return false;
    }
  }
  return true;
#endif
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
  gInputFd = inputFd;
  gModesFd = isatty(inputFd) ? inputFd : outputFd;
  gOutputFd = outputFd_;
  SetRestoreText();
  if (!OpenWakePipe(gWake)) gWake[0] = gWake[1] = -1;

  InstallHandlers();

  if (InForeground()) {
    foregroundInDoubt_ = false;
    TryTake();
  }
}

TerminalSession::~TerminalSession() {
  Restore();
  RemoveHandlers();
  for (int& fd : gWake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  gRestoreSlot = 0;
  gRestore[0] = gRestore[1] = RestoreText{};
  if (ownOutput_) close(outputFd_);
  gOutputFd = -1;
  gInputFd = -1;
  gAnswersUntil.store(0);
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

void TerminalSession::AwaitAnswers(std::chrono::milliseconds within) {
  gAnswersUntil.store(NowMilliseconds() + within.count());
}

void TerminalSession::AnswersIn() { gAnswersUntil.store(0); }

bool TerminalSession::Held() const { return gActive != 0; }

bool TerminalSession::InForeground() const { return ForegroundOf(gModesFd); }

bool TerminalSession::MayBeInForeground() {
  if (!foregroundInDoubt_) return true;
  if (!InForeground()) return false;
  foregroundInDoubt_ = false;
  return true;
}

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
    if (tcsetattr(gModesFd, TCSANOW, &modes) != 0) {
      if (errno == EINTR || errno == EIO) foregroundInDoubt_ = true;
      if (errno == EINTR) return false;
    }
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
      foregroundInDoubt_ = false;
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
  foregroundInDoubt_ = true;
  const bool cut = Sending() || gEndingSignal != 0;
  pending_.clear();
  sent_ = 0;
  if (gActive != 0) GiveBack(cut, false);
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
  DefaultSuspend();
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  NoteSuspend();
}

int TerminalSession::WakeFd() const { return gWake[0]; }
int TerminalSession::EndingSignal() { return gEndingSignal; }

bool TerminalSession::SignalsWaiting() { return gEndingSignal != 0 || gSuspend != 0 || gResize != 0 || gContinue != 0; }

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
    // A write refused as a job's in the background is refused (EIO), or
    // broken off (EINTR): whether the program still has the terminal is
    // asked again.
    if (written < 0 && (errno == EIO || errno == EINTR)) foregroundInDoubt_ = true;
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
