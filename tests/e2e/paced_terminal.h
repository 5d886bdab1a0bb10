// The program on a pseudo-terminal of the test's own, read at a pace the
// test sets: at full speed, as slowly as an old serial line, or not at all.
//
//   PacedTerminal terminal({.arguments = {"--fit"}, .rows = 200, .columns = 250});
//   terminal.ReadUntil(1000, [&] { return terminal.Output().find("\x1b[?2026h") != npos; }, 5s);
//   terminal.Signal(SIGTERM);
//   ASSERT_TRUE(terminal.ReadUntil(1000, [&] { return terminal.Ended(); }, 2s));
//   terminal.ReadRest(3s);
//
// The program gets LANG, TERM=xterm-256color and PATH, and no core dump. The
// display's questions at start-up are answered as a modern terminal does
// (synchronized output known, glyphs one column wide), as they are read.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "pty_child.h"

namespace whirligo::e2e {

struct PacedTerminalOptions {
  std::vector<std::string> arguments;  // after the program's name
  int rows = 25;
  int columns = 80;
  std::string lang = "C.UTF-8";
  // Runs in the child before the program starts; when it returns false the
  // child ends with kChildSetUpFailed instead.
  std::function<bool()> setUp;
};

class PacedTerminal {
 public:
  explicit PacedTerminal(const PacedTerminalOptions& options);
  PacedTerminal(const PacedTerminal&) = delete;
  PacedTerminal& operator=(const PacedTerminal&) = delete;

  bool Started() const { return child_.Started(); }
  void Type(const std::string& bytes);
  void Signal(int signal);

  // Reads what the program wrote at no more than `bytesPerSecond` (0: reads
  // nothing) until the condition holds or the deadline passes; returns
  // whether it held.
  bool ReadUntil(int bytesPerSecond, const std::function<bool()>& condition, std::chrono::milliseconds deadline);
  // Reads all that is left, as fast as it comes, until the program's side
  // of the terminal is closed or the deadline passes.
  void ReadRest(std::chrono::milliseconds deadline);
  // Bytes written by the program and not read yet, as far as the terminal
  // tells (it counts only its first buffer).
  int Unread() const;

  // Whether the program has ended (it is waited for here); its status, exit
  // code or 128 + signal, then.
  bool Ended() { return child_.Ended(); }
  int Status() const { return child_.Status(); }
  const std::string& Output() const { return output_; }

 private:
  std::size_t ReadSome(std::size_t most);
  void Answer();

  PtyChild child_;
  std::string output_;
  std::size_t questionsSeen_ = 0;
};

}  // namespace whirligo::e2e
