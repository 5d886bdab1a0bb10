// The display on a pseudo-terminal of the test's own, whose reading and
// answering the test controls: it answers the display's questions at
// start-up (synchronized output, the cursor position, device attributes)
// as the test sets, at once or late, or not at all.
//
//   OwnTerminal terminal;                      // 80 x 25, xterm-256color, C.UTF-8
//   terminal.ReadUntil([&] { return terminal.Output().find("...") != npos; });
//   terminal.Type("\x1b");
//   ASSERT_TRUE(terminal.Ended(2s));
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pty_child.h"

namespace whirligo::e2e {

struct PtyAnswers {
  // Each to its question, in the order the questions came; "" answers
  // nothing.
  std::string mode = "\x1b[?2026;2$y";      // to CSI ? 2026 $ p: known, reset
  std::string position = "\x1b[1;2R";       // to CSI 6 n: the glyph took one column
  std::string attributes = "\x1b[?62;22c";  // to CSI c
  std::chrono::milliseconds delay{0};       // after the questions were read
};

// The answers to the display's questions that stand in `output` from `seen`
// on, in the order the questions came (an answer of "" is left out); `seen`
// moves past them, and stays a little short of the end so that a question
// cut off at the end of a read is found once the rest has come.
std::vector<std::string> AnswersToQuestions(const std::string& output, std::size_t& seen, const PtyAnswers& answers);

struct PtyOptions {
  std::vector<std::string> arguments;  // after the program's name
  std::string term = "xterm-256color";
  std::string lang = "C.UTF-8";
  std::string shellFirst;  // a shell command run before the program ("ulimit -s 1024")
  int columns = 80;
  int rows = 25;
  PtyAnswers answers;
};

class OwnTerminal {
 public:
  using Clock = std::chrono::steady_clock;

  explicit OwnTerminal(PtyOptions options = {});
  OwnTerminal(const OwnTerminal&) = delete;
  OwnTerminal& operator=(const OwnTerminal&) = delete;

  bool Started() const { return child_.Started(); }
  // Writes the bytes without reading anything.
  void Type(const std::string& bytes);
  // Writes the bytes, reading (and answering) all the while, as a terminal
  // does.
  void TypeReading(const std::string& bytes);
  void Signal(int signal);
  // A new size of the terminal, as a window's resize gives it: the program
  // gets SIGWINCH.
  void Resize(int columns, int rows);

  // Reads what the display wrote, answering its questions, for `time`.
  void Read(std::chrono::milliseconds time);
  // Reads until the condition holds or the deadline passes; returns whether
  // it held.
  bool ReadUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(5));

  // Waits for the program's end without reading the terminal.
  bool Ended(std::chrono::milliseconds deadline);
  bool Running();

  int Status() const { return child_.Status(); }
  // How many bytes wait in the terminal's input for whatever reads it next
  // (the shell): counted with the terminal set to read bytes one at a time,
  // since a terminal reading lines counts only whole lines.
  int InputWaiting() const;
  const std::string& Output() const { return output_; }
  // When the byte at `offset` of the output was read.
  Clock::time_point ReadAt(std::size_t offset) const;
  // When the last answer was sent (the epoch if none was).
  Clock::time_point AnsweredAt() const { return answeredAt_; }

 private:
  void ReadOnce(int timeoutMs);
  void Answer();

  PtyAnswers answers_;
  PtyChild child_;
  bool readToTheEnd_ = false;  // the program has ended and its output is read
  std::string output_;
  std::vector<std::pair<std::size_t, Clock::time_point>> reads_;  // offset, time
  std::size_t questionsSeen_ = 0;                                 // output looked through for questions
  std::vector<std::pair<Clock::time_point, std::string>> due_;    // answers to send
  Clock::time_point answeredAt_{};
};

}  // namespace whirligo::e2e
