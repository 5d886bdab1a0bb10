// The screensaver in the terminal emulators people use, each on an X server
// of its own: it keeps running with no input, a key typed on the keyboard
// ends it with status 0, the terminal's modes are given back, and no cell
// of the frame is left on the screen after the end.
//
// The window runs a small shell script that records `stty -g`, waits for
// the test to give the window the focus and put the pointer over it, runs
// the display, then records its status and `stty -g` again. The screen after
// the end is read back from the terminal itself where it can dump it
// (xterm's print facility, GNU screen's hardcopy, tmux's capture-pane);
// elsewhere from the window's pixels, which outside the rows of the exit
// lines and the cursor must be as they were before the display started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <vector>

#include "x_session.h"

namespace whirligo::emulators {
namespace {

constexpr int kScreenRows = 25;

// Where the display runs: in an emulator's own window, in xterm, or in a
// multiplexer inside xterm.
enum class Host { kOwnWindow, kXterm, kTmux, kScreen };

struct Terminal {
  const char* name;
  Host host;
  // kOwnWindow: the emulator's command line up to the command it runs;
  // kXterm: xterm's resources; kTmux: the lines of tmux's configuration;
  // kScreen: the command line that starts GNU screen, up to its session name.
  std::vector<std::string> setting;
  // The display runs as tmux's lock command (set up as the README says), not
  // in the window's first shell.
  bool lockScreen = false;
};

void PrintTo(const Terminal& terminal, std::ostream* out) { *out << terminal.name; }

const std::vector<Terminal>& Terminals() {
  static const std::vector<Terminal> terminals = {
      {"xterm", Host::kXterm, {}},
      {"xterm_titeInhibit", Host::kXterm, {"titeInhibit: true"}},
      {"rxvt_unicode", Host::kOwnWindow, {"urxvt", "-geometry", "80x25", "-e"}},
      {"st", Host::kOwnWindow, {"stterm", "-g", "80x25", "-e"}},
      {"mlterm", Host::kOwnWindow, {"mlterm", "-g", "80x25", "-e"}},
      // A VTE terminal, and Konsole: both want a session bus.
      {"sakura", Host::kOwnWindow, {"dbus-run-session", "--", "sakura", "-c", "80", "-r", "25", "-e"}},
      {"konsole",
       Host::kOwnWindow,
       {"dbus-run-session", "--", "konsole", "--nofork", "-p", "ShowTerminalSizeHint=false", "-e"}},
      {"kitty", Host::kOwnWindow, {"kitty", "-o", "initial_window_width=80c", "-o", "initial_window_height=25c"}},
      {"alacritty",
       Host::kOwnWindow,
       {"alacritty", "-o", "window.dimensions.columns=80", "-o", "window.dimensions.lines=25", "-e"}},
      {"tmux", Host::kTmux, {}},
      {"tmux_alternate_screen_off", Host::kTmux, {"set -wg alternate-screen off"}},
      {"tmux_lock_screen",
       Host::kTmux,
       {"set -g lock-command 'whirligo --screensaver'", "set -g lock-after-time 600"},
       true},
      // GNU screen as Debian configures it (/etc/screenrc), and with no
      // configuration at all.
      {"screen", Host::kScreen, {"screen"}},
      {"screen_without_configuration", Host::kScreen, {"env", "SYSSCREENRC=/dev/null", "screen", "-c", "/dev/null"}},
  };
  return terminals;
}

// The programs a terminal needs, besides Xvfb, xdotool and ImageMagick.
std::vector<std::string> Programs(const Terminal& terminal) {
  switch (terminal.host) {
    case Host::kOwnWindow:
      if (terminal.setting[0] == "dbus-run-session") return {"dbus-run-session", terminal.setting[2]};
      return {terminal.setting[0]};
    case Host::kXterm:
      return {"xterm"};
    case Host::kTmux:
      return {"xterm", "tmux"};
    case Host::kScreen:
      return {"xterm", "screen"};
  }
  return {};
}

enum class Readback { kXtermPrint, kScreenHardcopy, kTmuxCapture, kPixels };

// How the screen after the end is read back: from the terminal itself where
// it can dump it (the lock screen runs in xterm itself), else from pixels.
Readback ReadbackOf(const Terminal& terminal) {
  switch (terminal.host) {
    case Host::kOwnWindow:
      return Readback::kPixels;
    case Host::kXterm:
      return Readback::kXtermPrint;
    case Host::kTmux:
      return terminal.lockScreen ? Readback::kXtermPrint : Readback::kTmuxCapture;
    case Host::kScreen:
      return Readback::kScreenHardcopy;
  }
  return Readback::kPixels;
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// xterm at 80x25 that hands its screen, as plain text, to a command writing
// the session's file `print` (the shell's CSI i asks for it).
std::vector<std::string> Xterm(XSession& x, std::vector<std::string> resources) {
  const std::string print = "cat > " + x.Path("print.new") + " && mv " + x.Path("print.new") + " " + x.Path("print");
  resources.insert(resources.end(), {"printerCommand: " + print, "printerAutoClose: true", "printAttributes: 0"});
  std::vector<std::string> command = {"xterm", "-geometry", "80x25"};
  for (const std::string& resource : resources) command.insert(command.end(), {"-xrm", "XTerm*" + resource});
  command.push_back("-e");
  return command;
}

// The command line of the window that runs `run` (sh, the script and the
// display's arguments), with the clean-up of a multiplexer's server.
std::vector<std::string> Command(XSession& x, const Terminal& terminal, const std::vector<std::string>& run) {
  switch (terminal.host) {
    case Host::kOwnWindow:
      return Joined(terminal.setting, run);
    case Host::kXterm:
      return Joined(Xterm(x, terminal.setting), run);
    case Host::kTmux: {
      std::string config;
      for (const std::string& line : terminal.setting) config += line + "\n";
      x.AtEnd({"tmux", "-L", "emulator", "kill-server"});
      const std::vector<std::string> tmux = {"tmux",        "-L", "emulator", "-f", x.WriteFile("tmux.conf", config),
                                             "new-session", "-s", "emulator"};
      return Joined(Xterm(x, {}), Joined(tmux, terminal.lockScreen ? std::vector<std::string>{"sleep", "120"} : run));
    }
    case Host::kScreen:
      x.AtEnd({"screen", "-S", "emulator", "-X", "quit"});
      return Joined(Xterm(x, {}), Joined(Joined(terminal.setting, {"-S", "emulator"}), run));
  }
  return {};
}

// The display's exit lines, as `--version` writes them.
std::vector<std::string> ExitLines(XSession& x) {
  std::string output;
  x.Run({WHIRLIGO_BINARY, "--version"}, &output);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < output.size();) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    lines.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Rows of a dumped screen, blanks and carriage returns trimmed at their ends.
std::vector<std::string> Rows(const std::string& dump) {
  std::vector<std::string> rows;
  for (std::size_t start = 0; start < dump.size();) {
    std::size_t end = dump.find('\n', start);
    if (end == std::string::npos) end = dump.size();
    std::string row = dump.substr(start, end - start);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\r')) row.pop_back();
    rows.push_back(row);
    start = end + 1;
  }
  return rows;
}

// The script the window runs: the display's arguments are its own. Where it
// is tmux's lock command it ends with the display; otherwise its shell stays,
// as a user's would, so that the screen stays as the display left it.
std::string Script(XSession& x, const Terminal& terminal) {
  const std::string d = x.Path("");
  std::string script = "#!/bin/sh\n";
  script += "d='" + d + "'\n";
  // The modes are read once the test is ready for the display, since some
  // emulators (VTE) set IUTF8 on the terminal a moment after the shell starts.
  script += ": > \"$d/ready\"\n";
  script += "while [ ! -e \"$d/go\" ]; do sleep 0.05; done\n";
  script += "stty -g > \"$d/stty.before\"\n";
  script += std::string("'") + WHIRLIGO_BINARY + "' \"$@\"\n";
  script += "status=$?\n";
  script += "stty -g > \"$d/stty.after\"\n";
  script += "echo $status > \"$d/status.new\" && mv \"$d/status.new\" \"$d/status\"\n";
  if (ReadbackOf(terminal) == Readback::kXtermPrint) script += "printf '\\033[i'\n";
  if (!terminal.lockScreen) script += "exec sleep 120\n";
  return script;
}

// The screen as the terminal dumps it now (xterm's print comes once, when
// the script asks for it after the end).
std::string Dump(XSession& x, const Terminal& terminal) {
  std::string dump;
  switch (ReadbackOf(terminal)) {
    case Readback::kXtermPrint:
      dump = x.ReadFile("print");
      break;
    case Readback::kScreenHardcopy:
      x.Run({"screen", "-S", "emulator", "-X", "hardcopy", x.Path("hardcopy")});
      dump = x.ReadFile("hardcopy");
      break;
    case Readback::kTmuxCapture:
      x.Run({"tmux", "-L", "emulator", "capture-pane", "-p", "-t", "emulator"}, &dump);
      break;
    case Readback::kPixels:
      break;
  }
  return dump;
}

// Whether the screenshot shows a frame: changes over a third of the window
// at least, whose box is kept.
bool FrameOnScreen(const Image& shot, const Image& before, Box* frame) {
  *frame = Difference(before, shot);
  return frame->bottom - frame->top > before.height / 3;
}

// Whether the screenshot differs from the one before, and only above `limit`.
bool ChangedOnlyAbove(const Image& shot, const Image& before, int limit, Box* changed) {
  *changed = Difference(before, shot);
  return !changed->Empty() && changed->bottom <= limit;
}

// Whether a dumped screen holds the exit lines at its top and nothing else.
bool HoldsOnly(const std::string& dump, const std::vector<std::string>& exitLines) {
  const std::vector<std::string> rows = Rows(dump);
  if (static_cast<int>(rows.size()) < kScreenRows - 1) return false;  // tmux's status line takes one
  std::vector<std::string> expected = exitLines;
  expected.resize(rows.size());
  return rows == expected;
}

bool Installed(const std::string& program) {
  return std::system(("command -v '" + program + "' >/dev/null 2>&1").c_str()) == 0;
}

class InTheEmulator : public ::testing::TestWithParam<Terminal> {};

TEST_P(InTheEmulator, ScreensaverRunsUntilAKeyAndLeavesNoFrame) {
  const Terminal& terminal = GetParam();
  const char* ci = std::getenv("CI");
  // xterm, tmux and GNU screen are installed by the CI script.
  const bool required = terminal.host != Host::kOwnWindow && ci && std::string(ci) == "true";
  for (const std::string& program : Joined(Programs(terminal), {"Xvfb", "xdotool", "import"})) {
    if (Installed(program)) continue;
    if (required) {
      FAIL() << program << " is not installed, and the CI script installs it";
    }
    GTEST_SKIP() << "skipped: " << program << " is not installed";
  }

  XSession x;
  x.Start(Command(x, terminal, {"sh", x.WriteFile("run.sh", Script(x, terminal), true), "--screensaver"}));
  if (terminal.lockScreen) x.WriteFile("bin/whirligo", Script(x, terminal), true);
  const std::string window = x.WaitForWindow();
  ASSERT_FALSE(window.empty()) << terminal.name << " opened no window: " << x.EmulatorLog();
  if (terminal.lockScreen) {
    ASSERT_TRUE(WaitFor([&] { return x.Run({"tmux", "-L", "emulator", "lock-session"}) == 0; }, 10s));
  }
  ASSERT_TRUE(WaitFor([&] { return x.Exists("ready"); }, 20s)) << "the script did not start: " << x.EmulatorLog();
  const Image before = x.SteadyScreenshot(window);
  x.WriteFile("go", "");

  // Still running after three seconds with no input, the frame on the screen.
  EXPECT_FALSE(WaitFor([&] { return x.Exists("status"); }, 3s))
      << "the display ended by itself with status " << x.ReadFile("status");
  Box frame;
  EXPECT_TRUE(WaitFor([&] { return FrameOnScreen(x.Screenshot(window), before, &frame); }, 5s)) << "no frame was drawn";

  ASSERT_TRUE(x.Key("space"));
  ASSERT_TRUE(WaitFor([&] { return x.Exists("status"); }, 10s)) << "a key did not end the display";
  EXPECT_EQ(x.ReadFile("status"), "0\n");
  EXPECT_FALSE(x.ReadFile("stty.before").empty());
  EXPECT_EQ(x.ReadFile("stty.after"), x.ReadFile("stty.before"));

  // The exit lines at the top and nothing else: polled, since the emulator
  // may still be drawing the end.
  const std::vector<std::string> exitLines = ExitLines(x);
  ASSERT_FALSE(exitLines.empty());
  if (ReadbackOf(terminal) == Readback::kPixels) {
    // Below the exit lines and the cursor's row every pixel is as before.
    const int cellHeight = (frame.bottom - frame.top) / kScreenRows;
    const int limit = frame.top + (static_cast<int>(exitLines.size()) + 1) * cellHeight;
    Box changed;
    EXPECT_TRUE(WaitFor([&] { return ChangedOnlyAbove(x.Screenshot(window), before, limit, &changed); }, 5s))
        << "pixels changed from row " << changed.top << " down to row " << changed.bottom << ", below " << limit
        << " (the frame's cells are " << cellHeight << " pixels high, from " << frame.top << ")";
  } else {
    std::string dump;
    EXPECT_TRUE(WaitFor([&] { return HoldsOnly(dump = Dump(x, terminal), exitLines); }, 10s))
        << "the screen after the end:\n"
        << dump;
  }
}

INSTANTIATE_TEST_SUITE_P(Emulators, InTheEmulator, ::testing::ValuesIn(Terminals()),
                         [](const ::testing::TestParamInfo<Terminal>& instance) { return instance.param.name; });

}  // namespace
}  // namespace whirligo::emulators
