// The program in a browser page, driven frame by frame: the page calls
// Frame on every animation frame, and the passes run at the terminal's pace
// (the device's PacedInput) in the frames the pace grants. A run goes from
// start-up to the exit lines as in the terminal; once it has ended, a key or
// a click starts a new run with the same options.
#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/program_state.h"
#include "console/text_console.h"
#include "pixels/burn_in_orbit.h"
#include "web/page_geometry.h"
#include "web/web_device.h"

namespace whirligo {

class WebProgram {
 public:
  explicit WebProgram(const StartOptions& options);

  // An animation frame at `now`, in seconds on a clock that never goes back.
  // Starts the run if it has not started, and runs the passes that the pace
  // grants up to now. Returns true when the screen is to be presented: at
  // the start of each of the pace's frames, and once when a run ends.
  bool Frame(double now);

  // A key: one character ("\x1b" Esc, "\r" Enter, " ", a letter, a UTF-8
  // character) or "\0" and a scan code for a key without one. While a run
  // goes on, it waits for the next pass; once the run has ended, a key that
  // is not a repeat of a key held down starts a new run.
  void Key(std::string key, bool repeat);
  // A click (or, with `click` false, a move of the pointer): in screensaver
  // mode either ends the run, as a key does; a click starts a new run once
  // the run has ended. In a kiosk (options.kiosk) keys and the pointer
  // change nothing.
  void Pointer(bool click);
  // The browser window, kept for new runs too: it decides whether the
  // screen is fitted, and its size then.
  void SetWindow(PageWindow window);
  const PageWindow& Window() const { return window_; }
  // How many of the pace's frames a second present the screen (1 to
  // kFramesPerSecond: every second one at half the rate, and so on). The
  // passes run as before in every frame; only fewer frames show them.
  void SetFramesShown(int perSecond);
  // No pass beyond the first `passes` of all runs (for the tests, which
  // compare pictures of the same pass); -1: no limit.
  void SetPassLimit(long long passes) { passLimit_ = passes; }
  const PagePlan& Plan() const { return plan_; }
  // A screensaver's or a kiosk's picture follows the burn-in orbit: the
  // room kept for it around the grid (0 for any other page), and the grid's
  // place in that room now, a step every options.orbitStep seconds of the
  // run. It moves the picture alone: the passes are the same without it.
  int OrbitRoom() const { return options_.screensaver || options_.kiosk ? kOrbitSpan : 0; }
  OrbitOffset Orbit() const;

  const ScreenGrid& Grid() const { return console_->Grid(); }
  bool Ended() const { return phase_ == Phase::kEnded; }
  // Passes run and frames begun, over all runs.
  long long Passes() const { return passes_; }
  long long Frames() const { return frames_; }
  // The last key given, over all runs ("" before the first).
  const std::string& LastKey() const { return lastKey_; }

 private:
  enum class Phase { kNew, kRunning, kEnded };

  void NewRun();
  void Start(double now);
  void End();

  StartOptions options_;
  PageWindow window_;
  PagePlan plan_;
  std::unique_ptr<WebDevice> device_;
  std::unique_ptr<TextConsole> console_;
  std::unique_ptr<ProgramState> state_;
  Phase phase_ = Phase::kNew;
  bool endShown_ = false;
  double started_ = 0.0;
  long long passes_ = 0;
  long long frames_ = 0;
  long long passLimit_ = -1;
  // The pace's frames shown: one in `frameStride_`, counted from a run's
  // first.
  int frameStride_ = 1;
  long long paceFrames_ = 0;
  std::string lastKey_;
};

}  // namespace whirligo
