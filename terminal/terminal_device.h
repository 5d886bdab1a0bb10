// The real terminal: the device behind the console when the display runs.
// It paces the loop, presents the grid, reads and decodes keys, and gives
// the terminal back on every way out. Each job is a unit of its own (Pace,
// FrameWriter, KeyDecoder, TerminalSession); this class only joins them.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/random_source.h"
#include "console/screen_grid.h"
#include "terminal/frame_writer.h"
#include "terminal/key_decoder.h"
#include "console/paced_input.h"
#include "console/palette_choice.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_probe.h"
#include "terminal/terminal_session.h"

namespace whirligo {

// Thrown by ReadKey when the program must end at once: a signal, a terminal
// that went away, or one that cannot be used. The terminal has been given
// back by then; `status` is the exit status.
struct TerminalEnded : DeviceEnded {
  explicit TerminalEnded(int exitStatus) : DeviceEnded(exitStatus, "the terminal session ended") {}
};

// What the program asks of the device; the command line's options decide
// it (their defaults are the option words' own, app/option_table.h).
struct TerminalSettings {
  double speed;      // the pace, times kPassesPerSecond
  Palette palette;   // which colours stand for the PC's
  bool fit;          // the screen takes the terminal's size
  bool screensaver;  // the mouse reports moves, clicks and wheels as keys
};

// The build that checks what it otherwise takes on trust (the sanitizers').
#ifdef WHIRLIGO_CHECKED
inline constexpr bool kCheckedBuild = true;
#else
inline constexpr bool kCheckedBuild = false;
#endif

class TerminalDevice : public ConsoleDevice {
 public:
  explicit TerminalDevice(const TerminalSettings& settings);
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // The full screen opens on the first call, so a run that never reads a
  // key (the help screen) never leaves the normal screen. A pass goes
  // through when the pace lets it; between frames the device waits in
  // poll() for the next frame or a key, and a key ends the wait at once.
  std::string ReadKey(const ScreenGrid& grid) override;
  // Opens the full screen, asks the terminal its questions and shows the
  // grid's text at once, without waiting for the answers.
  void Show(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  // The mode's screen, or as much of it as the terminal's rows hold; with
  // fit, the terminal's own size; always within 40..255 x 10..255.
  ScreenSize ScreenSizeFor(int modeRows) override;
  void Reseed(double seed) override { random_.Reseed(seed); }

  // Closes the full screen, if open, and writes the grid's rows above the
  // cursor (and the cursor's row when the cursor is past column 1) to
  // standard output as plain lines. Returns the exit status.
  int Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn) override;

  // Leaves the full screen, if open, and gives the terminal back as it was.
  void Close();

 private:
  using Clock = std::chrono::steady_clock;
  using Nanos = std::chrono::nanoseconds;

  void Open();
  Nanos Elapsed() const { return Clock::now() - start_; }
  void HandleSignals();
  void TakeTerminal();
  void Present(const ScreenGrid& grid);
  bool FrameIfDue(const ScreenGrid& grid, Nanos now);
  bool NothingToHandle(Nanos now) const;
  [[noreturn]] static void QuickPathMissed();
  std::optional<std::string> TakePass();
  int WaitMilliseconds() const;
  void ReadInput(int timeoutMs);
  void QueueKeys(Nanos now);
  void TakeAnswers();
  void AwaitLateAnswers();
  void MeasureTerminal();
  [[noreturn]] void End(int status);

  TerminalSettings settings_;
  LocalClock clock_;
  RandomSource random_;
  Clock::time_point start_ = Clock::now();

  PacedInput input_;  // the pace and the keys decoded, waiting for their passes
  std::unique_ptr<FrameWriter> writer_;
  std::unique_ptr<KeyDecoder> decoder_;
  std::unique_ptr<TerminalSession> session_;
  // The questions asked of the terminal, and what its answers change.
  std::unique_ptr<TerminalProbe> probe_;
  TerminalDescription description_;
  bool firstFrameShown_ = false;
  std::string frame_;
  // Whether the input has been polled since the last pass went back to
  // the program.
  bool inputLookedAt_ = false;
  // The steps of the loop that found work to do, counted for the checked
  // build's look at the quick path.
  std::uint64_t handled_ = 0;
  int terminalRows_ = 25;
  int terminalColumns_ = 80;
  bool measured_ = false;
};

}  // namespace whirligo
