// A terminal that reads slowly or not at all, also one whose name the
// program cannot find: a signal or a crash still ends the display at once,
// and the restore reaches the terminal after the last frame begun, whole.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "paced_terminal.h"

namespace whirligo::e2e {
namespace {

using namespace std::chrono_literals;

constexpr char kFrameStart[] = "\x1b[?2026h";

// After the start of the last frame the terminal got, the cursor and the
// normal screen come back, and nothing of a frame follows them (only the
// rest of the string that leaves the alternate screen).
::testing::AssertionResult RestoredAfterTheLastFrame(const std::string& output) {
  // A terminal that has not answered the display's questions gets its
  // frames without synchronized-output marks: the first one begins with
  // the screen cleared.
  std::size_t frame = output.rfind(kFrameStart);
  if (frame == std::string::npos) frame = output.find("\x1b[H\x1b[2J");
  if (frame == std::string::npos) return ::testing::AssertionFailure() << "no frame began";
  const std::size_t screen = output.rfind("\x1b[?1049l");
  const std::size_t cursor = output.rfind("\x1b[?25h");
  if (screen == std::string::npos || screen < frame) {
    return ::testing::AssertionFailure() << "the normal screen does not follow the last frame";
  }
  if (cursor == std::string::npos || cursor < frame || cursor > screen) {
    return ::testing::AssertionFailure() << "the cursor is not shown after the last frame";
  }
  if (output.size() - screen > 24) {
    return ::testing::AssertionFailure() << "more follows the restore: " << output.size() - screen << " bytes";
  }
  return ::testing::AssertionSuccess();
}

// A screen of 250 x 200 cells: its first frame alone is far more than the
// terminal's buffer holds.
PacedTerminalOptions LargeScreen() {
  PacedTerminalOptions options;
  options.arguments = {"--fit"};
  options.rows = 200;
  options.columns = 250;
  return options;
}

// The program has written more than the terminal took: the buffer is full.
bool BackedUp(PacedTerminal& terminal) { return terminal.Unread() >= 2048; }

// Ends a crash signal too, but the sanitizers keep those for their reports.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGTERM};
#ifndef WHIRLIGO_SANITIZED
  signals.push_back(SIGSEGV);
#endif
  return signals;
}

TEST(SlowTerminalEndToEnd, TheRestoreGoesAheadOfTheFrameNotYetRead) {
  for (int round = 1; round <= 3; ++round) {
    for (const int rate : {1000, 30000}) {  // bytes a second: 9600 baud, and a slow network
      for (const int signal : EndingSignals()) {
        SCOPED_TRACE(std::to_string(rate) + " B/s, " + strsignal(signal) + ", round " + std::to_string(round));
        PacedTerminal terminal(LargeScreen());
        ASSERT_TRUE(terminal.Started());
        ASSERT_TRUE(terminal.ReadUntil(
            rate, [&] { return terminal.Output().find(kFrameStart) != std::string::npos && BackedUp(terminal); }, 10s));
        terminal.Signal(signal);
        ASSERT_TRUE(terminal.ReadUntil(
            rate, [&] { return terminal.Ended(); }, 2s));
        EXPECT_EQ(terminal.Status(), 128 + signal);
        terminal.ReadRest(3s);
        EXPECT_TRUE(RestoredAfterTheLastFrame(terminal.Output()));
      }
    }
  }
}

bool WriteText(const char* path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  return static_cast<bool>(file.flush());
}

// In a mount namespace of its own (as root, or else as root of a user
// namespace of its own), the terminal's node hidden by an empty /dev/pts;
// with `everyWay` also /proc, and /dev/tty made /dev/null, so that the
// program cannot open the terminal anew in any way.
bool HideTheTerminal(bool everyWay) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return false;
    }
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount("none", "/dev/pts", "tmpfs", 0, nullptr) != 0) return false;
  if (everyWay) {
    if (mount("/dev/null", "/dev/tty", nullptr, MS_BIND, nullptr) != 0) return false;
    if (mount("none", "/proc", "tmpfs", 0, nullptr) != 0) return false;
  }
  return ttyname(STDOUT_FILENO) == nullptr;
}

TEST(SlowTerminalEndToEnd, WithoutTheTerminalsNameASignalStillEndsAtOnce) {
  std::vector<bool> ways = {false};
#ifndef WHIRLIGO_SANITIZED  // the sanitizers need /proc
  ways.push_back(true);
#endif
  for (const bool everyWay : ways) {
    SCOPED_TRACE(everyWay ? "no way to open the terminal anew" : "its node hidden");
    PacedTerminalOptions options = LargeScreen();
    options.setUp = [everyWay] { return HideTheTerminal(everyWay); };
    PacedTerminal terminal(options);
    ASSERT_TRUE(terminal.Started());
    // The terminal reads nothing until the program has ended.
    ASSERT_TRUE(terminal.ReadUntil(
        0, [&] { return terminal.Ended() || BackedUp(terminal); }, 10s));
    if (terminal.Ended() && terminal.Status() == kChildSetUpFailed) {
      GTEST_SKIP() << "no mount namespace of the test's own may be made here";
    }
    ASSERT_FALSE(terminal.Ended()) << terminal.Status();
    terminal.Signal(SIGTERM);
    ASSERT_TRUE(terminal.ReadUntil(
        0, [&] { return terminal.Ended(); }, 1s));
    EXPECT_EQ(terminal.Status(), 128 + SIGTERM);
    terminal.ReadRest(3s);
    EXPECT_TRUE(RestoredAfterTheLastFrame(terminal.Output()));
  }
}

}  // namespace
}  // namespace whirligo::e2e
