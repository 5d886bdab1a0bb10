#include "tmux_harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace whirligo::e2e {

namespace {

std::atomic<int> sessionCounter{0};

// The environment every program under test gets, besides its own settings.
std::vector<std::string> BaseEnvironment(const std::string& lang) {
  std::vector<std::string> environment = {"PATH=/usr/local/bin:/usr/bin:/bin", "LANG=" + lang};
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TZ"}) {
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

std::string RemoveTree(const std::string& directory) {
  std::string output;
  if (!directory.empty()) RunProgram({"rm", "-rf", directory}, &output);
  return output;
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv, std::string* output) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string collected;
  if (spawned == 0) {
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
      if (count > 0) collected.append(buffer, static_cast<std::size_t>(count));
    }
  }
  close(pipeFds[0]);
  if (output) *output = std::move(collected);
  if (spawned != 0) return 127;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int RunShell(const std::string& command, std::string* output) {
  std::vector<std::string> argv = {"env", "-i"};
  for (std::string& setting : BaseEnvironment("C.UTF-8")) argv.push_back(std::move(setting));
  argv.insert(argv.end(), {"sh", "-c", command});
  return RunProgram(argv, output);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Slice(const std::string& utf8, int first, int count) {
  std::string result;
  int column = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    ++column;
    if (column >= first && column < first + count) result += utf8.substr(i, length);
    i += length;
  }
  return result;
}

bool IsAscii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 128) return false;
  }
  return true;
}

TmuxSession::TmuxSession(std::vector<std::string> argv, TmuxOptions options)
    : columns_(options.columns), rows_(options.rows) {
  socket_ = "whirligo-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessionCounter++);
  char pattern[] = "/tmp/whirligo-e2e-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  {
    std::ofstream config(directory_ + "/tmux.conf");
    config << "set -g status off\n"
              "set -g remain-on-exit on\n"
              "set -g remain-on-exit-format ''\n"
              "set -g history-limit 100\n"
              "set -g default-terminal tmux-256color\n";
    for (const std::string& setting : options.settings) config << setting << "\n";
  }
  // The pane runs a small shell that waits on a tmux channel, so that the
  // recording of the output is in place before the program writes anything;
  // then it runs the program as a job of its own (recording its pid), as an
  // interactive shell would, brings it back after a stop when told to, keeps
  // its exit status and stays alive, so that the screen and the pane flags
  // stay as the program left them.
  static constexpr const char* kScript =
      "set -m\n"
      "s=$0; d=$1; shift\n"
      "tmux -L \"$s\" wait-for go || exit 1\n"
      "sh -c 'echo $$ > \"$0/pid\"; exec \"$@\"' \"$d\" \"$@\"\n"
      "st=$?\n"
      "while :; do\n"
      "  case $st in 147|148|149|150) ;; *) break ;; esac\n"
      "  tmux -L \"$s\" wait-for resume\n"
      "  fg >/dev/null 2>&1\n"
      "  st=$?\n"
      "done\n"
      "echo $st > \"$d/status.new\" && mv \"$d/status.new\" \"$d/status\"\n"
      "exec sleep 86400\n";
  std::vector<std::string> command = {
      "-f", directory_ + "/tmux.conf", "new-session", "-d", "-s",    "e2e",   "-x",       std::to_string(columns_),
      "-y", std::to_string(rows_),     "sh",          "-c", kScript, socket_, directory_, "env",
      "-i"};
  for (std::string& setting : BaseEnvironment(options.lang)) command.push_back(std::move(setting));
  command.push_back("HOME=" + directory_);
  command.push_back("TERM=" + options.term);
  for (const std::string& setting : options.environment) command.push_back(setting);
  for (std::string& arg : argv) command.push_back(std::move(arg));
  int status = 0;
  Tmux(command, &status);
  if (status != 0) {
    RemoveTree(directory_);
    throw std::runtime_error("tmux new-session failed");
  }
  Tmux({"pipe-pane", "-t", "e2e", "-o", "cat >> " + directory_ + "/output"}, &status);
  Tmux({"wait-for", "-S", "go"}, &status);
  if (!WaitFor([&] { return ReadFile("pid").find('\n') != std::string::npos; })) {
    Tmux({"kill-server"}, &status);
    RemoveTree(directory_);
    throw std::runtime_error("the program did not start in tmux");
  }
  pid_ = std::atoi(ReadFile("pid").c_str());
}

std::string TmuxSession::ReadFile(const std::string& name, bool inDirectory) const {
  std::ifstream file(inDirectory ? directory_ + "/" + name : name, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

TmuxSession::~TmuxSession() {
  int status = 0;
  Tmux({"kill-server"}, &status);
  RemoveTree(directory_);
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments, int* status) const {
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_};
  for (std::string& argument : arguments) argv.push_back(std::move(argument));
  std::string output;
  const int result = RunProgram(argv, &output);
  if (status) *status = result;
  return output;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "e2e"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(const std::string& text) { Tmux({"send-keys", "-t", "e2e", "-l", text}); }

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", "e2e", "-H"};
  for (unsigned char byte : bytes) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", byte);
    arguments.push_back(text);
  }
  Tmux(arguments);
}

std::vector<std::string> TmuxSession::Lines(bool escapes) {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "e2e"};
  if (escapes) arguments.push_back("-e");
  std::vector<std::string> lines = SplitLines(Tmux(arguments));
  lines.resize(static_cast<std::size_t>(rows_));
  return lines;
}

std::string TmuxSession::Capture(bool escapes) {
  std::string text;
  for (const std::string& line : Lines(escapes)) text += line + "\n";
  return text;
}

std::string TmuxSession::Row(int row) {
  const std::vector<std::string> lines = Lines();
  if (row < 1 || row > static_cast<int>(lines.size())) return std::string(static_cast<std::size_t>(columns_), ' ');
  std::string text = lines[static_cast<std::size_t>(row - 1)];
  int length = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  }
  if (length < columns_) text.append(static_cast<std::size_t>(columns_ - length), ' ');
  return text;
}

std::string TmuxSession::Format(const std::string& format) {
  std::string output = Tmux({"display-message", "-p", "-t", "e2e", format});
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

bool TmuxSession::AlternateOn() { return Format("#{alternate_on}") == "1"; }
bool TmuxSession::CursorVisible() { return Format("#{cursor_flag}") == "1"; }
bool TmuxSession::Dead() { return !ReadFile("status").empty(); }

int TmuxSession::ExitStatus() {
  const std::string status = ReadFile("status");
  return status.empty() ? -1 : std::atoi(status.c_str());
}

void TmuxSession::Signal(int signal) { kill(pid_, signal); }

bool TmuxSession::Stopped() const {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid_) + "/stat", false);
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
}

void TmuxSession::Resume() { Tmux({"wait-for", "-S", "resume"}); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  columns_ = columns;
  rows_ = rows;
}

std::string TmuxSession::RawOutput() const { return ReadFile("output"); }

bool TmuxSession::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(25ms);
  }
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds deadline) {
  return WaitFor([&] { return Capture().find(text) != std::string::npos; }, deadline);
}

bool TmuxSession::WaitForExit(std::chrono::milliseconds deadline) {
  return WaitFor([&] { return Dead(); }, deadline);
}

}  // namespace whirligo::e2e
