// A small harness for running the real binary in real terminal emulators:
// an X server of the test's own (Xvfb, on a display number it picks itself),
// one emulator on it, keys typed through XTEST as a user's keyboard types
// them, and screenshots read back.
//
//   XSession x;                                       // throws when Xvfb fails
//   x.Start({"xterm", "-e", "sh", x.Path("run.sh")});
//   const std::string window = x.WaitForWindow();     // focused, pointer over it
//   x.Key("space");
//   const Image shot = x.Screenshot(window);
//
// Every session has its own temporary folder (HOME, XDG_RUNTIME_DIR, the
// multiplexers' sockets), its own X server and its own process groups; the
// destructor runs the clean-up commands given, ends the emulator's process
// group and the server, and removes the folder.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace whirligo::emulators {

using namespace std::chrono_literals;

// A child in a process group of its own, its output in a log file. The
// destructor ends the whole group (SIGTERM, then SIGKILL) and reaps the child.
class Process {
 public:
  // `passFd`, when not negative, is handed to the child as its descriptor 3.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment, const std::string& log,
          int passFd = -1);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  pid_t Pid() const { return pid_; }
  bool Running();
  // Once it is not running: its exit status, or 128 and the signal's number.
  int ExitStatus() const { return status_; }

 private:
  pid_t pid_ = 0;
  bool reaped_ = false;
  int status_ = -1;
};

// An image of 24-bit pixels, 0xRRGGBB, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool operator==(const Image&) const = default;
};

// A binary PPM (P6, maxval 255); an image of no size when it is not one.
Image ParsePpm(const std::string& bytes);

// The smallest box holding every pixel where two images of one size differ
// (bottom and right exclusive); empty when they are alike.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};
Box Difference(const Image& a, const Image& b);

// Polls the condition every 25 ms until it holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline);

class XSession {
 public:
  // An X server with one screen of the given size and depth.
  explicit XSession(const std::string& screen = "1280x1024x24");
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const std::string& Display() const { return display_; }
  // A path in the session's folder.
  std::string Path(const std::string& name) const;
  // Writes a file in the session's folder (executable if asked) and returns its path.
  std::string WriteFile(const std::string& name, const std::string& text, bool executable = false) const;
  // A file of the session's folder, empty when it is not there.
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // The environment of everything run here: DISPLAY, LANG=C.UTF-8, HOME and
  // XDG_RUNTIME_DIR in the folder, TMUX_TMPDIR and SCREENDIR there too, PATH
  // with the folder's bin/ first, Mesa's software renderer, plus `extra`.
  std::vector<std::string> Environment() const;
  void AddEnvironment(const std::string& setting) { extra_.push_back(setting); }

  // Starts the emulator (the command line of a window running the test's script).
  void Start(const std::vector<std::string>& command);
  // The emulator's output so far (for a failure's message).
  std::string EmulatorLog() const { return ReadFile("emulator.log"); }
  // A command run by the destructor before the emulator is ended.
  void AtEnd(std::vector<std::string> command) { atEnd_.push_back(std::move(command)); }
  // Runs a program in the session's environment; returns its status.
  int Run(const std::vector<std::string>& argv, std::string* output = nullptr) const;

  // Waits for the emulator's window (the largest mapped top-level window
  // smaller than the screen), gives it the focus and places the pointer over
  // its middle. Returns its id, empty when none came within the deadline.
  std::string WaitForWindow(std::chrono::milliseconds deadline = 20s);
  // A key pressed and released through XTEST (xdotool without --window,
  // so the event is the keyboard's own and the focused window takes it).
  bool Key(const std::string& name) const;
  // The window's pixels; an image of no size when it cannot be read.
  Image Screenshot(const std::string& window) const;
  // A screenshot once two in a row are alike (the emulator done drawing).
  Image SteadyScreenshot(const std::string& window) const;

 private:
  struct Window {
    std::string id;
    long width = 0;
    long height = 0;
  };
  Window LargestWindow() const;

  std::string directory_;
  std::string display_;
  std::vector<std::string> extra_;
  std::unique_ptr<Process> server_;
  std::unique_ptr<Process> emulator_;
  std::vector<std::vector<std::string>> atEnd_;
};

}  // namespace whirligo::emulators
