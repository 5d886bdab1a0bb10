// The restore that gives the terminal back on every way out, and the signal
// handlers, with the state they share with the session. Everything here is
// safe in a signal handler: the crash handler gives the terminal back from
// inside the handler, with what the session prepared for it, and the other
// handlers only note their signal and wake the loop.
#pragma once

#include <termios.h>

#include <atomic>
#include <csignal>
#include <cstddef>

namespace whirligo::restore {

// The restore text: the program fills the slot not in use, then makes it
// the one in use, so a crash never finds a text half changed.
struct RestoreText {
  const char* bytes = nullptr;
  std::size_t size = 0;
  std::size_t cutSize = 0;  // the first bytes, which end what a frame cut short left open
};

extern volatile std::sig_atomic_t gEndingSignal;
extern volatile std::sig_atomic_t gSuspend;
extern volatile std::sig_atomic_t gResize;
extern volatile std::sig_atomic_t gContinue;
extern volatile std::sig_atomic_t gContinues;  // counts every continue
extern int gWake[2];

extern volatile std::sig_atomic_t gActive;  // the terminal is in the display's modes
extern int gInputFd;
extern int gOutputFd;
extern volatile std::sig_atomic_t gOutputBlocks;  // gOutputFd is the user's own, blocking
extern int gModesFd;
extern termios gUserModes;
extern volatile std::sig_atomic_t gHaveModes;
extern RestoreText gRestore[2];
extern volatile std::sig_atomic_t gRestoreSlot;
// Until when (monotonic milliseconds) the terminal's answers may still
// come; 0 once they are in.
extern std::atomic<long long> gAnswersUntil;
static_assert(std::atomic<long long>::is_always_lock_free);

// A write to a descriptor that blocks takes at most this much at a time,
// once poll() has said the terminal takes more.
inline constexpr std::size_t kBlockingPiece = 256;
// How long a restore may read on for answers still on their way.
inline constexpr long long kAnswersReadMilliseconds = 300;

long long NowMilliseconds();
bool ForegroundOf(int fd);

// Gives the terminal back: the leave string sent and, in the foreground,
// the user's modes set again once the terminal has taken it (in the
// background the modes are the foreground's). `cut`: the program ends or
// stops in the middle of its output (a signal, a crash, a frame not sent
// whole), so the output the terminal has not taken yet is dropped, and the
// restore text goes first, ending what the cut frame left open before the
// leave string. `readAnswers`: answers still on their way are read and
// dropped first, while the terminal does not echo them.
void GiveBack(bool cut, bool readAnswers);

// Installs the handlers of every signal the display notes, ends on, or
// crashes with; and puts the defaults back.
void InstallHandlers();
void RemoveHandlers();
// The suspend signal's default, for the stop the program makes itself, and
// its handler again after it.
void DefaultSuspend();
void NoteSuspend();

}  // namespace whirligo::restore
