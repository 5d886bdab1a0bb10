#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace whirligo::emulators {

namespace {

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// Reads a binary PPM (P6, maxval 255) as ImageMagick writes it.
Image ParsePpm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  int width = 0;
  int height = 0;
  int maxval = 0;
  in >> magic >> width >> height >> maxval;
  in.get();
  Image image;
  if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return image;
  const auto start = static_cast<std::size_t>(in.tellg());
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (bytes.size() < start + 3 * count) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* rgb = reinterpret_cast<const unsigned char*>(bytes.data() + start + 3 * i);
    image.pixels[i] = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
  }
  return image;
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& log, int passFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> env = Pointers(environment);
  const int spawned = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
}

bool Process::Running() {
  if (reaped_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    reaped_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  }
  return !reaped_;
}

Process::~Process() {
  kill(-pid_, SIGTERM);
  if (!WaitFor([&] { return !Running(); }, 3s)) {
    kill(-pid_, SIGKILL);
    if (!reaped_) Wait(pid_);
  }
  // What is left of the group (a daemon that outlived its parent).
  kill(-pid_, SIGKILL);
}

Box Difference(const Image& a, const Image& b) {
  Box box{a.width, a.height, 0, 0};
  if (a.width != b.width || a.height != b.height) return Box{0, 0, a.width, a.height};
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(25ms);
  }
}

XSession::XSession(const std::string& screen) {
  // The daemons the emulators start (a session bus, a multiplexer's server)
  // leave their parents: as their reaper the test makes sure they are gone.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  char pattern[] = "/tmp/whirligo-emulator-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  for (const char* folder : {"/home", "/run", "/bin", "/screens"}) mkdir((directory_ + folder).c_str(), 0700);
  // Xvfb picks a free display number itself and writes it to descriptor 3.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  server_ = std::make_unique<Process>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
      std::vector<std::string>{"PATH=/usr/local/bin:/usr/bin:/bin"}, Path("xvfb.log"), fds[1]);
  close(fds[1]);
  std::string number;
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd poller{fds[0], POLLIN, 0};
    if (poll(&poller, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t count = read(fds[0], buffer, sizeof buffer);
    if (count <= 0) break;
    number.append(buffer, static_cast<std::size_t>(count));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    const std::string log = ReadFile("xvfb.log");
    server_.reset();
    Run({"rm", "-rf", directory_});
    throw std::runtime_error("Xvfb did not start: " + log);
  }
  display_ = ":" + number.substr(0, number.find('\n'));
}

XSession::~XSession() {
  for (const std::vector<std::string>& command : atEnd_) Run(command);
  emulator_.reset();
  server_.reset();
  WaitFor([] { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }, 3s);
  Run({"rm", "-rf", directory_});
}

std::string XSession::Path(const std::string& name) const { return directory_ + "/" + name; }

std::string XSession::WriteFile(const std::string& name, const std::string& text, bool executable) const {
  const std::string path = Path(name);
  std::ofstream(path, std::ios::binary) << text;
  if (executable) chmod(path.c_str(), 0755);
  return path;
}

std::string XSession::ReadFile(const std::string& name) const {
  std::ifstream file(Path(name), std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

bool XSession::Exists(const std::string& name) const { return access(Path(name).c_str(), F_OK) == 0; }

std::vector<std::string> XSession::Environment() const {
  std::vector<std::string> environment = {
      "DISPLAY=" + display_,
      "LANG=C.UTF-8",
      "HOME=" + Path("home"),
      "XDG_RUNTIME_DIR=" + Path("run"),
      "TMUX_TMPDIR=" + Path("run"),
      "SCREENDIR=" + Path("screens"),
      "PATH=" + Path("bin") + ":/usr/local/bin:/usr/bin:/bin",
      "LIBGL_ALWAYS_SOFTWARE=1",
  };
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TZ"}) {
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  environment.insert(environment.end(), extra_.begin(), extra_.end());
  return environment;
}

void XSession::Start(const std::vector<std::string>& command) {
  emulator_ = std::make_unique<Process>(command, Environment(), Path("emulator.log"));
}

int XSession::Run(const std::vector<std::string>& argv, std::string* output) const {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = Pointers(argv);
  const std::vector<std::string> environmentStrings = Environment();
  std::vector<char*> env = Pointers(environmentStrings);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string collected;
  char buffer[65536];
  ssize_t count;
  while (spawned == 0 && ((count = read(fds[0], buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR))) {
    if (count > 0) collected.append(buffer, static_cast<std::size_t>(count));
  }
  close(fds[0]);
  if (output) *output = std::move(collected);
  return spawned == 0 ? Wait(pid) : 127;
}

// The largest mapped top-level window smaller than the screen (toolkits map
// windows of the screen's size, and of a pixel, of their own), with its size.
XSession::Window XSession::LargestWindow() const {
  Window largest;
  std::string ids;
  Run({"xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""}, &ids);
  std::istringstream list(ids);
  for (std::string id; list >> id;) {
    std::string geometry;
    Run({"xdotool", "getwindowgeometry", "--shell", id}, &geometry);
    const auto value = [&](const std::string& name) {
      const auto at = geometry.find(name + "=");
      return at == std::string::npos ? 0L : std::atol(geometry.c_str() + at + name.size() + 1);
    };
    const long width = value("WIDTH");
    const long height = value("HEIGHT");
    if ((width >= 1280 && height >= 1024) || width < 100 || height < 100) continue;
    if (width * height > largest.width * largest.height) largest = {id, width, height};
  }
  return largest;
}

std::string XSession::WaitForWindow(std::chrono::milliseconds deadline) {
  Window window;
  WaitFor([&] { return !(window = LargestWindow()).id.empty(); }, deadline);
  if (window.id.empty()) return window.id;
  Run({"xdotool", "windowfocus", "--sync", window.id});
  Run({"xdotool", "mousemove", "--window", window.id, "--sync", std::to_string(window.width / 2),
       std::to_string(window.height / 2)});
  return window.id;
}

bool XSession::Key(const std::string& name) const { return Run({"xdotool", "key", name}) == 0; }

Image XSession::Screenshot(const std::string& window) const {
  std::string bytes;
  if (Run({"import", "-window", window, "-depth", "8", "ppm:-"}, &bytes) != 0) return {};
  return ParsePpm(bytes);
}

Image XSession::SteadyScreenshot(const std::string& window) const {
  Image last = Screenshot(window);
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < end) {
    Image next = Screenshot(window);
    const bool steady = next.width > 0 && next == last;
    last = std::move(next);
    if (steady) break;
  }
  return last;
}

}  // namespace whirligo::emulators
