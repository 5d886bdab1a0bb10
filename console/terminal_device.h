// The real terminal: presents the grid with ncursesw, reads keys, paces the
// loop, and restores the terminal on every way out.
#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/random_source.h"
#include "console/screen_grid.h"

namespace whirligo {

// The passes of the main loop let through each second. The loop itself runs
// as fast as it can; the device holds it to this pace so that the display
// moves at a watchable speed and an idle run costs next to nothing.
inline constexpr int kPassesPerSecond = 1000;
// The most frames presented each second. Thirty keeps the animation smooth
// and halves the wake-ups and terminal writes of sixty; keys never wait for
// a frame, since input ends the wait between frames at once.
inline constexpr int kFramesPerSecond = 30;

// Thrown by ReadKey when the program must end at once: a signal (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT), a terminal that went away, or one that cannot be
// used. The terminal has been restored by then; `status` is the exit status.
struct TerminalEnded : std::runtime_error {
  explicit TerminalEnded(int exitStatus)
      : std::runtime_error("the terminal session ended"), status(exitStatus) {}
  int status;
};

class TerminalDevice : public ConsoleDevice {
 public:
  TerminalDevice();
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // The full screen opens on the first call, so a run that never reads a
  // key (the help screen) never leaves the normal screen. Presents the grid
  // at most kFramesPerSecond times a second and lets kPassesPerSecond calls
  // through; between frames it waits in poll() for the next frame or a key,
  // and a key that comes ends the wait at once.
  std::string ReadKey(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  void Reseed(double seed) override { random_.Reseed(seed); }

  // Closes the full screen, if open, and writes the grid's rows above the
  // cursor (and the cursor's row when the cursor is past column 1) to
  // standard output as plain lines. Returns the exit status.
  int Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn);

  // Leaves the full screen, if open, and gives the terminal back as it was.
  void Close();

 private:
  using Clock = std::chrono::steady_clock;

  void Open();
  std::string ReadOneKey();
  std::string ReadEscapeSequence();
  void StartKeypad();
  void HandleSignals(const ScreenGrid& grid);
  void Suspend(const ScreenGrid& grid);
  void Resize();
  void Present(const ScreenGrid& grid);
  void DrawCell(int row, int column, const Cell& cell);
  void StartFrame(Clock::time_point now);
  [[noreturn]] void End(int status);

  LocalClock clock_;
  RandomSource random_;

  struct Screen;
  std::unique_ptr<Screen> screen_;  // the curses side, while the full screen is open

  ScreenGrid presented_{};       // what the terminal shows of the grid
  bool redrawAll_ = true;        // the next frame redraws every cell
  int passesLeft_ = 0;           // passes still let through in this frame
  double passCredit_ = 0.0;      // the fraction of a pass carried to the next frame
  Clock::time_point frameEnd_{};
  int emptyWakeUps_ = 0;         // input ready but no key, in a row
  bool keyJustRead_ = false;     // the last wait ended with a key
};

}  // namespace whirligo
