// The terminal while the display runs: its modes, the signals that end,
// stop, resize or crash the program, and the restore that gives the terminal
// back on every way out. Output goes through a descriptor of its own that
// never blocks, so a terminal that stops reading never holds the program;
// where no such descriptor can be had, every write waits for the terminal in
// poll() and takes a small piece, so a signal still ends the program.
//
// The terminal is the display's only while the program's process group is
// the terminal's foreground group, as for any job of a shell: in the
// background the display neither draws nor touches the modes, and it stops
// as a job that wants the terminal does until it is brought back.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace whirligo {

class TerminalSession {
 public:
  // Installs the signal handlers and opens the output descriptor; takes the
  // terminal (the program's modes, the `enter` string sent) when the program
  // is in the foreground, else Take() does so later. `leave` is sent on
  // every way out, crashes included; where the output was cut short (a
  // signal, a crash, a frame not sent whole) the output not yet taken is
  // dropped first, and the end of a synchronized update goes before it.
  TerminalSession(int inputFd, int outputFd, std::string enter, std::string leave);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Sends as much of `bytes` as the terminal takes now, in one write where
  // it takes it all; what it did not take is kept and sent first next time.
  void Send(std::string_view bytes);
  // Sends what is kept, without waiting. True when nothing is left.
  bool Flush();
  bool Sending() const { return sent_ < pending_.size(); }
  int OutputFd() const { return outputFd_; }
  int WakeFd() const;

  // The signal that asked the program to end (0: none), and whether a
  // suspend, a resize or a continue was asked for since the last look.
  static int EndingSignal();
  static bool TakeSuspend();
  static bool TakeResize();
  static bool TakeContinue();
  // Whether any of those four is waiting to be looked at.
  static bool SignalsWaiting();
  static void DrainWake();

  // Whether the display holds the terminal: its modes set, its screen shown.
  bool Held() const;
  // Whether the program's process group is the terminal's foreground group
  // (also true where the terminal is not the program's controlling one, so
  // cannot tell).
  bool InForeground() const;
  // The same, asked of the terminal only where something has put it in
  // doubt: the start, a write or a change of modes that failed as they fail
  // for a job in the background (EIO, EINTR), and giving the terminal back
  // (after a continue, among others); otherwise true without a system call.
  // So a job put in the background without being stopped, with tostop off
  // (its writes going through), is noticed only at such a moment.
  bool MayBeInForeground();
  // Takes the terminal: in the foreground at once; in the background the
  // program first stops as a job does that wants the terminal (SIGTTOU to
  // its process group), until it is brought to the foreground. The caller
  // draws the screen anew. False when a signal asked the program to end
  // first.
  bool Take();
  // Gives the terminal back for now: the leave string sent (as above), and
  // in the foreground the user's modes put back (in the background the
  // modes are the foreground's).
  void Release();
  // Gives the terminal back and stops as the suspend key asks; returns once
  // the program is continued, with the terminal not held.
  void Suspend();
  // Gives the terminal back for good, waiting at most a moment for a
  // terminal that does not read.
  void Restore();

  // Answers to the display's questions are on their way for at most
  // `within` from now, until AnswersIn(): a crash meanwhile reads them (a
  // moment at most) before the user's modes are back, so that they never
  // reach whatever reads the terminal next.
  void AwaitAnswers(std::chrono::milliseconds within);
  void AnswersIn();

  // Whether the leave string after a cut is preceded by the end of a
  // synchronized update (it is unless told otherwise): off for a terminal
  // that does not know the mode.
  void SetEndSynchronizedUpdate(bool end);

 private:
  bool TryTake();
  void SetRestoreText();

  int outputFd_;
  bool ownOutput_ = false;  // outputFd_ was opened here, and does not block
  std::string enter_;
  std::string leave_;
  bool endSynchronizedUpdate_ = true;
  std::string restoreText_[2];  // the crash handler reads one while the other may change
  std::string pending_;
  std::size_t sent_ = 0;
  bool restored_ = false;
  bool foregroundInDoubt_ = true;
};

}  // namespace whirligo
