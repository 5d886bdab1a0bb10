// The README's tmux recipe as a user meets it: a client of a tmux server of
// the test's own, attached in a pane of an outer tmux as a terminal would
// be, with the README's lock command (whirligo found in PATH). Locking the
// session shows the display in that pane; a key ends it, and vlock's
// prompt follows there, so the session stays locked.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

// The lock-command line of the README's recipe, as it stands there.
std::string ReadmeLockCommand() {
  std::ifstream readme(std::string(WHIRLIGO_SOURCE_DIR) + "/README.md");
  std::string line;
  while (std::getline(readme, line)) {
    const std::size_t at = line.find("set -g lock-command ");
    if (at != std::string::npos) return line.substr(at);
  }
  return {};
}

// The processes whose parent is `parent`, as /proc lists them.
std::vector<pid_t> Children(pid_t parent) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent) children.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return children;
}

// Ends a process and every process below it that this test started.
void KillTree(pid_t pid) {
  for (pid_t child : Children(pid)) KillTree(child);
  kill(pid, SIGKILL);
}

TEST(TmuxRecipeEndToEnd, TheLockShowsTheDisplayThenVlockAsksForThePassword) {
  const std::string lockCommand = ReadmeLockCommand();
  ASSERT_TRUE(lockCommand.starts_with("set -g lock-command 'whirligo --screensaver") &&
              lockCommand.ends_with("; vlock'"))
      << "the README's lock command: " << lockCommand;
  std::string found;
  if (RunShell("command -v vlock", &found) != 0) {
    if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true") {
      FAIL() << "vlock is not installed (Debian package vlock)";
    }
    GTEST_SKIP() << "vlock is not installed (Debian package vlock)";
  }

  // The inner server: its configuration the README's line, its socket and
  // a `whirligo` first in PATH in a folder of the test's own.
  std::string folder = (std::filesystem::temp_directory_path() / "whirligo-recipe-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  std::filesystem::create_directory(folder + "/bin");
  std::filesystem::create_symlink(WHIRLIGO_BINARY, folder + "/bin/whirligo");
  std::ofstream(folder + "/tmux.conf") << lockCommand << "\n";
  const std::string socket = folder + "/inner.sock";
  const std::string inner = "env -u TMUX tmux -S '" + socket + "' ";
  std::string output;
  ASSERT_EQ(RunShell(inner + "-f '" + folder + "/tmux.conf' new-session -d -s inner -x 80 -y 24 sh 2>&1", &output), 0)
      << output;
  struct Cleanup {
    std::string inner, folder;
    pid_t client = 0;
    ~Cleanup() {
      std::string ignored;
      if (client > 0) KillTree(client);
      RunShell(inner + "kill-server 2>/dev/null", &ignored);
      std::error_code error;
      std::filesystem::remove_all(folder, error);
    }
  } cleanup{inner, folder};

  // The client, in a pane of the outer tmux, with that PATH.
  TmuxSession outer(
      {"/bin/sh", "-c", "unset TMUX; PATH='" + folder + "/bin':$PATH exec tmux -S '" + socket + "' attach -t inner"});
  cleanup.client = outer.Pid();
  ASSERT_TRUE(outer.WaitFor([&] {
    std::string clients;
    RunShell(inner + "list-clients 2>/dev/null", &clients);
    return !clients.empty();
  })) << outer.Capture();

  ASSERT_EQ(RunShell(inner + "lock-session -t inner 2>&1", &output), 0) << output;
  ASSERT_TRUE(outer.WaitFor([&] { return ShowsClock(outer) && outer.Capture().find("╔") != std::string::npos; }))
      << outer.Capture();
  outer.SendKeys({"x"});
  ASSERT_TRUE(outer.WaitFor([&] { return outer.Capture().find("locked") != std::string::npos; }))
      << "no vlock after the display: " << outer.Capture();
  EXPECT_EQ(outer.Capture().find("╔"), std::string::npos) << "the display left its frame: " << outer.Capture();
  // Enter asks for the password; the session stays locked.
  outer.SendKeys({"Enter"});
  ASSERT_TRUE(outer.WaitFor([&] { return outer.Capture().find("assword") != std::string::npos; })) << outer.Capture();
}

}  // namespace
}  // namespace whirligo::e2e
