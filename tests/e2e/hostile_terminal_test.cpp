// What a hostile terminal throws at the display: an Esc with stray bytes
// behind it, absurd sizes, storms of keys, a terminal that stops reading,
// signals of every kind. Each time the display must keep going or end
// cleanly, with the terminal given back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/expected_text.h"
#include "own_terminal.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using expected::kExitLines;
using expected::kVersionLine;

// The display still reads keys: V brings the version line.
bool StillRunning(TmuxSession& session) {
  session.SendKeys({"v"});
  return session.WaitFor([&] { return Slice(session.Row(session.Rows()), 5, 61) == kVersionLine; }) && !session.Dead();
}

// Esc ends the program with status 0, the exit lines, the normal screen and
// the cursor shown.
void EndWithEscShowingExitLines(TmuxSession& session) {
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.Lines()[0], kExitLines[0]);
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
}

long ResidentKilobytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// An Esc with any byte right behind it is one key that is no command.
TEST(HostileTerminalEndToEnd, EscWithAStrayByteIsNoEsc) {
  struct Case {
    const char* lang;
    std::string bytes;
  };
  const Case cases[] = {
      {"C.UTF-8", "\x1b\xff"}, {"C.UTF-8", "\x1b\x80"},     {"C.UTF-8", "\x1b\xc3"},
      {"C", "\x1b\xc3\xa9"},   {"C.UTF-8", "\x1b\xc3\xa9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(static_cast<unsigned char>(c.bytes[1])));
    TmuxOptions options;
    options.lang = c.lang;
    TmuxSession session({WHIRLIGO_BINARY}, options);
    StartDisplay(session);
    session.SendBytes(c.bytes);
    ASSERT_TRUE(StillRunning(session)) << session.Capture();
    EndWithEscShowingExitLines(session);
  }
}

// Sizes no terminal has, while running: no crash, memory bounded, and the
// screen right again at a real size.
TEST(HostileTerminalEndToEnd, AbsurdSizesNeitherCrashNorCostMemory) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  const std::string tty = session.Format("#{pane_tty}");
  ASSERT_FALSE(tty.empty());
  std::string output;
  for (const char* size : {"rows 40000", "cols 40000", "rows 5000 cols 5000", "rows 65535 cols 65535"}) {
    SCOPED_TRACE(size);
    ASSERT_EQ(RunShell("stty -F " + tty + " " + size, &output), 0) << output;
    const std::size_t before = session.RawOutput().size();
    session.SendKeys({"Space"});  // a whole new screen at that size
    ASSERT_TRUE(session.WaitFor([&] { return session.RawOutput().size() > before + 1000; }));
    ASSERT_FALSE(session.Dead());
    EXPECT_LT(ResidentKilobytes(session.Pid()), 64 * 1024);
  }
  ASSERT_EQ(RunShell("stty -F " + tty + " rows 25 cols 80", &output), 0) << output;
  session.SendKeys({"Space"});
  std::string problem;
  ASSERT_TRUE(session.WaitFor([&] {
    problem = FrameProblem(session.Lines(), 25, false);
    return problem.empty();
  })) << problem
      << "\n"
      << session.Capture();
  EndWithEscShowingExitLines(session);
}

// The processor time the process has used so far, in clock ticks; -1
// once it is gone.
long CpuTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name = text.rfind(')');
  if (name == std::string::npos) return -1;
  std::istringstream fields(text.substr(name + 2));
  std::string field;
  long ticks = 0;
  // After the name: the state, then 10 fields before utime and stime.
  for (int i = 0; i < 13 && fields >> field; ++i) {
    if (i >= 11) ticks += std::stol(field);
  }
  return ticks;
}

// A string longer than the 4 kB the display keeps, whose bytes so far end
// in Esc (the start of its terminator, perhaps), waits for the rest without
// spinning: under 5 % of a core for the next 2 s. When nothing more comes,
// the Esc is read on its own, as after a shorter string.
TEST(HostileTerminalEndToEnd, ALongStringEndingInEscWaitsWithoutSpinning) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  const int pid = session.Pid();
  const long before = CpuTicks(pid);
  ASSERT_GE(before, 0);
  session.SendBytes("\x1b]11;" + std::string(5000, '0') + "\x1b");
  const auto start = std::chrono::steady_clock::now();
  long last = before;
  session.WaitFor(
      [&] {
    const long now = CpuTicks(pid);
    if (now >= 0) last = now;
    return session.Dead();
      },
      std::chrono::seconds(2));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double share = static_cast<double>(last - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / 2.0;
  EXPECT_LT(share, 0.05) << "over " << seconds << " s";
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.Lines()[0], kExitLines[0]) << session.Capture();
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A storm of keys gets no more frames than the pace allows, and the Esc
// behind it still ends the program.
TEST(HostileTerminalEndToEnd, AKeyStormKeepsToThePaceAndEscStillEnds) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  const std::size_t before = session.RawOutput().size();
  const auto start = std::chrono::steady_clock::now();
  for (int burst = 0; burst < 20; ++burst) {
    session.SendKeys(std::vector<std::string>(100, "Space"));
  }
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(session.ExitStatus(), 0);
  const int frames = CountOf(session.RawOutput().substr(before), "\x1b[?2026h");
  // At most 30 frames a second, with a frame of slack at each end.
  EXPECT_LE(frames, static_cast<int>(30 * seconds) + 2) << seconds << " s";
}

// Fatal signals of every kind end the program with the terminal given back:
// those that end a program by default as SIGTERM does, crashes with their
// own default action after the restore.
TEST(HostileTerminalEndToEnd, EveryFatalSignalGivesTheTerminalBack) {
  std::vector<int> signals = {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGQUIT};
#ifndef WHIRLIGO_SANITIZED  // the sanitizers keep the crash signals for their own reports
  signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT});
#endif
  for (int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    TmuxSession session({WHIRLIGO_BINARY});
    StartDisplay(session);
    session.Signal(signal);
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 128 + signal);
    EXPECT_FALSE(session.AlternateOn());
    EXPECT_TRUE(session.CursorVisible());
  }
}

// A terminal type from outside is shown with its control characters
// escaped: the refusal never makes the terminal run a sequence.
TEST(HostileTerminalEndToEnd, ATerminalTypeIsShownEscaped) {
  TmuxOptions options;
  options.term = "xterm\x1b]0;owned\x07";
  TmuxSession session({WHIRLIGO_BINARY}, options);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 1);
  EXPECT_EQ(session.RawOutput().find("\x1b]0;owned"), std::string::npos);
  EXPECT_NE(session.Capture().find("xterm\\x1b]0;owned\\x07"), std::string::npos) << session.Capture();
}

// A terminal that stops reading cannot hold the display: a signal still ends
// it at once.
TEST(HostileTerminalEndToEnd, ATerminalThatStopsReadingCannotHoldTheDisplay) {
  OwnTerminal terminal;
  ASSERT_TRUE(terminal.Started());
  terminal.Read(std::chrono::milliseconds(500));
  ASSERT_NE(terminal.Output().find("\x1b[?2026h"), std::string::npos);
  // Whole new screens, unread, until the terminal's buffer is full.
  for (int i = 0; i < 200; ++i) terminal.Type(" ");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  terminal.Signal(SIGTERM);
  ASSERT_TRUE(terminal.Ended(std::chrono::milliseconds(1500)));
  EXPECT_EQ(terminal.Status(), 128 + SIGTERM);
}

// A second interrupt key while the terminal has not yet read the restore
// must not throw the restore away.
TEST(HostileTerminalEndToEnd, ASecondInterruptKeepsTheRestore) {
  for (const char* second : {"\x1a", "\x03", "\x1c"}) {
    SCOPED_TRACE(static_cast<int>(second[0]));
    OwnTerminal terminal;
    ASSERT_TRUE(terminal.Started());
    terminal.Read(std::chrono::milliseconds(500));
    terminal.Type("\x03");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    terminal.Type(second);
    terminal.Read(std::chrono::milliseconds(600));
    ASSERT_TRUE(terminal.Ended(std::chrono::milliseconds(2000)));
    EXPECT_EQ(terminal.Status(), 128 + SIGINT);
    const std::string& output = terminal.Output();
    const std::size_t leave = output.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos);
    EXPECT_NE(output.find("\x1b[?25h"), std::string::npos);
  }
}

// A long burst of random bytes (no signal keys, no Esc alone): afterwards a
// single Esc still ends the display. Slow under the sanitizers, so only in
// the release build.
#ifndef WHIRLIGO_SANITIZED
TEST(HostileTerminalEndToEnd, ALongFuzzBurstLeavesASingleEscWorking) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  std::mt19937 random(20261222);
  std::size_t sent = 0;
  while (sent < 300 * 1024) {
    std::string bytes;
    for (int i = 0; i < 1500; ++i) {
      auto byte = static_cast<unsigned char>(random() % 256);
      if (byte == 0x03 || byte == 0x1a || byte == 0x1c) byte = 'q';
      if (byte == 0x1b && !bytes.empty() && bytes.back() == '\x1b') byte = '[';
      bytes += static_cast<char>(byte);
    }
    if (bytes.back() == '\x1b') bytes.back() = 'x';
    session.SendBytes(bytes);
    sent += bytes.size();
  }
  ASSERT_FALSE(session.Dead()) << session.ExitStatus();
  // Let the escape delay of whatever the burst left pass, then one Esc.
  ASSERT_TRUE(StillRunning(session)) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit(std::chrono::seconds(5)));
  EXPECT_EQ(session.ExitStatus(), 0);
}
#endif

}  // namespace
}  // namespace whirligo::e2e
