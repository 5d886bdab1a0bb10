// A small harness for end-to-end tests: the real binary runs in a pane of a
// private tmux server, the test types keys into it and reads the screen back.
//
//   TmuxSession session({WHIRLIGO_BINARY});            // 80 x 25, LANG=C.UTF-8
//   ASSERT_TRUE(session.WaitFor([&] { return session.Row(1).find(':') != npos; }));
//   session.SendKeys({"Escape"});
//   ASSERT_TRUE(session.WaitForExit());
//   EXPECT_EQ(session.ExitStatus(), 0);
//
// Every session has its own server on a unique socket, killed by the
// destructor. The program runs as a job of a small shell in the pane, as if
// typed at an interactive shell (so Ctrl-Z stops it, and Resume() is the
// shell's fg). The pane stays after the program ends (the shell holds it
// open), so the screen, the exit status and the pane flags (alternate screen,
// cursor shown) can still be read as the program left them. Everything the
// program writes to the terminal is also recorded (RawOutput), from its very
// first byte: the program starts only once the recording runs.
//
// Note for captures: tmux keeps a cell drawn from the terminal's line-drawing
// set (LANG=C) as its letter ('q' for a horizontal rule, 'l' for the upper
// left corner, ...), so such captures are plain ASCII.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace whirligo::e2e {

using namespace std::chrono_literals;

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  std::string lang = "C.UTF-8";        // LANG inside the pane
  std::string term = "tmux-256color";  // TERM inside the pane
  // Further NAME=value pairs for the program's environment. The program
  // gets only PATH, HOME, LANG, TERM, these, and any ASAN_OPTIONS,
  // LSAN_OPTIONS, UBSAN_OPTIONS or TZ of the test process.
  std::vector<std::string> environment;
  // Further lines of tmux's configuration ("set -g alternate-screen off").
  std::vector<std::string> settings;
};

class TmuxSession {
 public:
  // Starts the program (argv[0] is a path or a name in PATH) in a new pane.
  // Throws std::runtime_error when tmux cannot be started.
  explicit TmuxSession(std::vector<std::string> argv, TmuxOptions options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name ("Escape", "Enter", "Space", "Up", "F1", "C-c", "a").
  void SendKeys(const std::vector<std::string>& keys);
  // Literal text, typed character by character (UTF-8 allowed).
  void SendText(const std::string& text);
  // Raw bytes, whatever they are (send-keys -H).
  void SendBytes(const std::string& bytes);

  // The visible pane: one string per row, rows 1..Rows() (index 0 is row 1),
  // UTF-8, trailing blanks trimmed. With escapes, SGR colour sequences are
  // kept (capture-pane -e).
  std::vector<std::string> Lines(bool escapes = false);
  // The whole pane as one text, rows joined by '\n'.
  std::string Capture(bool escapes = false);
  // Row `row` (1-based) of the pane, padded with blanks to the pane width,
  // so that Slice() can pick columns out of it.
  std::string Row(int row);

  // Any tmux format of the pane, e.g. "#{pane_dead_status}".
  std::string Format(const std::string& format);
  bool AlternateOn();               // #{alternate_on}
  bool CursorVisible();             // #{cursor_flag}
  bool Dead();                      // the program has ended
  int ExitStatus();                 // its exit status (128 + signal if killed); -1 while it runs
  int Pid() const { return pid_; }  // the program's process id

  // Sends a signal to the program.
  void Signal(int signal);
  // Whether the program is stopped (after Ctrl-Z, "C-z"), and bringing it
  // back to the foreground as a shell's fg does.
  bool Stopped() const;
  void Resume();
  // Resizes the pane's window.
  void Resize(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Everything written to the pane so far, escape sequences and all.
  std::string RawOutput() const;

  // Polls the condition every 25 ms until it holds or the deadline passes;
  // returns whether it held.
  bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 5s);
  bool WaitForText(const std::string& text, std::chrono::milliseconds deadline = 5s);
  bool WaitForExit(std::chrono::milliseconds deadline = 5s);

 private:
  std::string Tmux(std::vector<std::string> arguments, int* status = nullptr) const;
  std::string ReadFile(const std::string& name, bool inDirectory = true) const;

  std::string socket_;
  std::string directory_;
  int columns_;
  int rows_;
  int pid_ = 0;
};

// Columns [first, first + count) of a UTF-8 text, counted in characters from
// 1 (every character one column wide).
std::string Slice(const std::string& utf8, int first, int count);

// True when every byte of the text is 7-bit ASCII.
bool IsAscii(const std::string& text);

// Runs a program and collects its standard output. Returns the exit status
// (128 + the signal if it was killed).
int RunProgram(const std::vector<std::string>& argv, std::string* output);

// Runs a shell command line through sh -c with LANG=C.UTF-8 and a minimal
// environment, as RunProgram does.
int RunShell(const std::string& command, std::string* output);

// Splits a text into lines at '\n' (a final '\n' ends the last line).
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace whirligo::e2e
