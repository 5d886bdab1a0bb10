// The binary that needs no shared library (make linux-archive) as a user
// on another distribution meets it, in tmux: the terminal's description
// found in TERMINFO_DIRS, a built-in xterm-256color where no folder holds
// the type, UTF-8 decided from the locale's name where the locale's data
// cannot be read, the same first screen as the packaged binary, and the
// terminal given back on Esc.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../e2e/own_terminal.h"
#include "../e2e/pty_child.h"
#include "../e2e/screen_reading.h"
#include "../e2e/tmux_harness.h"

namespace whirligo::e2e {
namespace {

const std::string kStatic = WHIRLIGO_STATIC_BINARY;
const std::string kPackaged = WHIRLIGO_BINARY;

// A folder of the test's own, removed at the end.
class Folder {
 public:
  Folder() {
    std::string name = (std::filesystem::temp_directory_path() / "whirligo-static-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

bool ShowsFrame(TmuxSession& session) { return session.Capture().find("╔") != std::string::npos; }

// Esc ends the display with status 0 and the terminal as it was: the
// normal screen, the cursor shown, the exit lines.
void ExpectEscRestores(TmuxSession& session) {
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_NE(session.Capture().find("Version: "), std::string::npos) << session.Capture();
}

TEST(StaticBinaryEndToEnd, AnEntryOnlyInATerminfoDirsFolderIsFoundAndUsed) {
  // xterm-256color without the alternate screen, under a name that no
  // folder of the system holds: that the display draws on the normal
  // screen shows that it is this entry that it read.
  Folder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string source = folder.Path() + "/entry.src";
  {
    FILE* file = std::fopen(source.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(
        "whirligo-test-flat|xterm-256color without the alternate screen,\n\tsmcup@, rmcup@, use=xterm-256color,\n",
        file);
    std::fclose(file);
  }
  std::string output;
  ASSERT_EQ(RunShell("tic -x -o '" + folder.Path() + "' '" + source + "' 2>&1", &output), 0) << output;
  TmuxOptions options;
  options.term = "whirligo-test-flat";
  options.environment = {"TERMINFO_DIRS=" + folder.Path()};
  TmuxSession session({kStatic}, options);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsFrame(session) && ShowsClock(session); })) << session.Capture();
  EXPECT_FALSE(session.AlternateOn()) << "the entry without the alternate screen was not the one read";
  ExpectEscRestores(session);
}

TEST(StaticBinaryEndToEnd, AnUnknownTypeDrawsWithTheBuiltInXterm256color) {
  // The built-in entry is read from a folder made for the moment in TMPDIR.
  Folder temporary;
  ASSERT_FALSE(temporary.Path().empty());
  TmuxOptions options;
  options.term = "whirligo-no-such-term";
  options.environment = {"TMPDIR=" + temporary.Path()};
  TmuxSession session({kStatic}, options);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsFrame(session) && ShowsClock(session); })) << session.Capture();
  EXPECT_EQ(FrameProblem(session.Lines(), 25, false), "");
  EXPECT_TRUE(session.AlternateOn()) << "xterm-256color's alternate screen";
  // Its colours: the nearest of the 256 (38;5 and 48;5), as xterm-256color says.
  EXPECT_NE(session.RawOutput().find("\x1b[48;5;"), std::string::npos);
  ExpectEscRestores(session);
  // The built-in entry's folder is gone again.
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

TEST(StaticBinaryEndToEnd, WithTheLocaleDataHiddenTheNameDecidesUtf8) {
  Folder empty;
  ASSERT_FALSE(empty.Path().empty());
  const struct {
    const char* lang;
    bool utf8;
  } cases[] = {{"C.UTF-8", true}, {"en_US.UTF-8", true}, {"C", false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.lang);
    TmuxOptions options;
    options.lang = each.lang;
    options.environment = {"LOCPATH=" + empty.Path()};
    TmuxSession session({kStatic}, options);
    ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); })) << session.Capture();
    const std::string screen = session.Capture();
    EXPECT_EQ(screen.find("╔") != std::string::npos, each.utf8) << screen;
    EXPECT_EQ(IsAscii(screen), !each.utf8) << screen;
    ExpectEscRestores(session);
  }
}

// What a binary writes to a terminal of the test's own up to the end of its
// first frame (the first layout and fill, before any tick): the same for
// the same seed.
std::string FirstFrame(const std::string& binary, const std::string& seed) {
  PtyChild child({.argv = {binary, "--seed=" + seed},
                  .environment = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8", "TERM=xterm-256color"},
                  .rows = 25,
                  .columns = 80,
                  .noCoreDump = false,
                  .setUp = {}});
  static constexpr char kEndOfFrame[] = "\x1b[?2026l";
  const PtyAnswers answers;
  std::string output;
  std::size_t seen = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (output.find(kEndOfFrame) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{.fd = child.Master(), .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(child.Master(), buffer, sizeof buffer);
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
    for (const std::string& answer : AnswersToQuestions(output, seen, answers)) child.Type(answer);
  }
  child.Type("\x1b");
  const std::size_t end = output.find(kEndOfFrame);
  EXPECT_NE(end, std::string::npos) << binary << " wrote no whole frame: " << output;
  return end == std::string::npos ? std::string() : output.substr(0, end + sizeof kEndOfFrame - 1);
}

TEST(StaticBinaryEndToEnd, TheFirstScreenIsThePackagedBinarysByteForByte) {
  for (const char* seed : {"7", "2024"}) {
    SCOPED_TRACE(seed);
    const std::string frame = FirstFrame(kStatic, seed);
    ASSERT_NE(frame.find("╔"), std::string::npos);
    EXPECT_TRUE(frame == FirstFrame(kPackaged, seed)) << "the static binary's first screen is not the packaged one's";
  }
}

}  // namespace
}  // namespace whirligo::e2e
