// Job control as a shell user meets it: Ctrl-Z, bg and fg at an
// interactive bash, with the program started by the shell itself and under
// a sh wrapper. Stopped, and continued in the background, the display leaves
// the terminal alone; brought to the foreground it takes the terminal back,
// and Esc ends it with status 0 and the terminal's modes as they were.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A folder for the files the shell writes, removed at the end.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/whirligo-jobs-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// Fields of /proc/<pid>/stat after the command's name: 0 the state, 3 the
// session.
std::vector<std::string> StatFields(int pid) {
  const std::string stat = Contents("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  std::istringstream rest(stat.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

char StateOf(int pid) {
  const std::vector<std::string> fields = StatFields(pid);
  return fields.empty() ? '?' : fields[0][0];
}

// How often the process has given up the processor: it grows whenever the
// process runs and stops or waits again.
long SwitchesOf(int pid) {
  std::istringstream status(Contents("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  }
  return -1;
}

// The program's process in the session of the shell `shell`.
int DisplayPid(int shell) {
  const std::vector<std::string> shellFields = StatFields(shell);
  if (shellFields.size() < 4) return -1;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int pid = std::stoi(name);
    const std::vector<std::string> fields = StatFields(pid);
    if (fields.size() >= 4 && fields[3] == shellFields[3] && Contents("/proc/" + name + "/comm") == "whirligo\n") {
      return pid;
    }
  }
  return -1;
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

bool HasFlag(const std::string& modes, const std::string& flag) {
  return std::regex_search(modes, std::regex("(^|\\s)" + flag + "(\\s|$)"));
}

void Type(TmuxSession& shell, const std::string& command) {
  shell.SendText(command);
  shell.SendKeys({"Enter"});
}

TEST(JobControlEndToEnd, SuspendedSentToTheBackgroundAndBackEscEndsWithTheModesAsBefore) {
  const std::string binary = WHIRLIGO_BINARY;
  const struct {
    const char* name;
    std::string command;
  } cases[] = {
      {"started by the shell", binary},
      {"under a sh wrapper", "sh -c '" + binary + "; exit $?'"},
  };
  static const char kEnter[] = "\x1b[?1049h";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    TmuxOptions options;
    options.environment = {"PS1=$ "};
    TmuxSession shell({"bash", "--norc", "--noprofile", "-i"}, options);
    const std::string tty = shell.Format("#{pane_tty}");
    ASSERT_FALSE(tty.empty());
    // Job changes told at once; the modes the shell runs commands with.
    Type(shell, "set -b; stty -g > " + folder.path + "/before");
    ASSERT_TRUE(shell.WaitFor([&] { return !Contents(folder.path + "/before").empty(); })) << shell.Capture();

    Type(shell, c.command);
    StartDisplay(shell);
    const int pid = DisplayPid(shell.Pid());
    ASSERT_GT(pid, 0);
    // The pane's recording may come a moment after the screen.
    ASSERT_TRUE(shell.WaitFor([&] { return CountOf(shell.RawOutput(), kEnter) == 1; }));

    // Ctrl-Z: stopped, the terminal given back.
    shell.SendKeys({"C-z"});
    ASSERT_TRUE(shell.WaitFor([&] { return StateOf(pid) == 'T' && !shell.AlternateOn(); })) << shell.Capture();
    EXPECT_TRUE(shell.WaitFor([&] { return shell.CursorVisible(); }));
    const long switches = SwitchesOf(pid);

    // bg: continued in the background, it stops again as a job that wants
    // the terminal does, and draws nothing.
    Type(shell, "bg");
    ASSERT_TRUE(shell.WaitFor([&] { return StateOf(pid) == 'T' && SwitchesOf(pid) > switches; }))
        << StateOf(pid) << "\n"
        << shell.Capture();
    EXPECT_FALSE(shell.AlternateOn());
    EXPECT_EQ(CountOf(shell.RawOutput(), kEnter), 1);

    // fg: the display again, in its own modes, and keys work.
    Type(shell, "fg");
    ASSERT_TRUE(shell.WaitFor([&] { return shell.AlternateOn() && ShowsClock(shell); })) << shell.Capture();
    std::string modes;
    ASSERT_EQ(RunShell("stty -F " + tty + " -a", &modes), 0);
    EXPECT_TRUE(HasFlag(modes, "-icanon")) << modes;
    EXPECT_TRUE(HasFlag(modes, "-echo")) << modes;
    shell.SendKeys({"v"});
    ASSERT_TRUE(shell.WaitFor([&] { return Slice(shell.Row(shell.Rows()), 5, 61) == expected::kVersionLine; }))
        << shell.Capture();

    shell.SendKeys({"Escape"});
    ASSERT_TRUE(shell.WaitFor([&] {
      return !shell.AlternateOn() && shell.Capture().find(expected::kExitLines[0]) != std::string::npos;
    })) << shell.Capture();
    Type(shell, "echo $? > " + folder.path + "/status; stty -g > " + folder.path + "/after");
    // The shell takes the terminal back and runs the line: on a loaded
    // machine that may take a while.
    ASSERT_TRUE(shell.WaitFor([&] { return !Contents(folder.path + "/after").empty(); }, 20s)) << shell.Capture();
    EXPECT_EQ(Contents(folder.path + "/status"), "0\n");
    EXPECT_EQ(Contents(folder.path + "/after"), Contents(folder.path + "/before"));
  }
}

}  // namespace
}  // namespace whirligo::e2e
