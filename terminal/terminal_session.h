// The terminal while the display runs: its modes, the signals that end,
// stop, resize or crash the program, and the restore that gives the terminal
// back on every way out. Output goes through a descriptor of its own that
// never blocks, so a terminal that stops reading never holds the program.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace whirligo {

class TerminalSession {
 public:
  // Takes the terminal: the program's modes, the signal handlers, and the
  // `enter` string sent. `leave` is sent on every way out, crashes included.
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
  static void DrainWake();

  // Stops the program with the terminal given back, as the suspend key
  // asks; takes the terminal again when the program is continued.
  void Suspend();

  // Gives the terminal back: the leave string sent and the user's modes put
  // back, waiting at most a moment for a terminal that does not read.
  void Restore();

  // Whether the frames go inside synchronized-output marks, as the
  // terminal's answer says: a frame cut off by the restore is then closed
  // with the end mark.
  void SetSynchronizedOutput(bool marks) { synchronizedOutput_ = marks; }

 private:
  void TakeModes();
  void SendWithin(std::string_view bytes, std::chrono::milliseconds limit);

  int outputFd_;
  bool ownOutput_ = false;  // outputFd_ was opened here, and is not blocking
  std::string enter_;
  std::string leave_;
  std::string pending_;
  std::size_t sent_ = 0;
  bool restored_ = false;
  bool synchronizedOutput_ = true;
};

}  // namespace whirligo
