// The screensaver's device: the text console's grid drawn as the PC's
// pixels in windows of its own, one on every monitor (one run, the same
// picture on each) or one inside the settings page's preview. The pace is
// the terminal's; between frames it waits for the windows' messages. A
// key, a click or the pointer gone beyond its slack ends a run on the
// monitors; a preview ends when its parent window goes.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/paced_input.h"
#include "console/random_source.h"
#include "pixels/vga_screen.h"
#include "windows_saver/pointer_watch.h"
#include "windows_saver/saver_placement.h"

namespace whirligo {

class SaverScreen : public ConsoleDevice {
 public:
  // Full screen on every monitor, the pointer hidden.
  static std::unique_ptr<SaverScreen> OnMonitors(const StartOptions& options);
  // A child window covering the client area of `parent`; none when the
  // parent is no window.
  static std::unique_ptr<SaverScreen> InPreview(const StartOptions& options, HWND parent);

  ~SaverScreen() override;
  SaverScreen(const SaverScreen&) = delete;
  SaverScreen& operator=(const SaverScreen&) = delete;

  // Esc once the saver is to end (the main loop then ends as for Esc).
  std::string ReadKey(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  void Reseed(double seed) override { random_.Reseed(seed); }
  ScreenSize ScreenSizeFor(int modeRows) override;

  // Where the windows are drawn from.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  using Clock = std::chrono::steady_clock;

  struct Surface {
    HWND window = nullptr;
    SaverWindow size;
    SaverPlacement placement;
    VgaScreen screen;
    bool whole = true;  // the whole window is to be drawn at the next frame
  };

  SaverScreen(const StartOptions& options, bool preview, HWND parent);
  Pace::Nanos Elapsed() const { return std::chrono::duration_cast<Pace::Nanos>(Clock::now() - start_); }
  Surface* SurfaceOf(HWND window);
  void AddSurface(HWND window);
  void Measure(Surface& surface);
  void Present(const ScreenGrid& grid);
  void Paint(Surface& surface, HDC dc, const std::vector<PixelRect>& rects);
  void Pump();
  // The parent's client area: in its own coordinates for a child, on the
  // screen for a window over it.
  RECT ParentArea() const;
  void FollowParent();
  void EndOnInput();
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  StartOptions options_;
  bool preview_;
  HWND parent_;
  bool overParent_ = false;  // the preview a window over the parent's, not a child
  LocalClock clock_;
  RandomSource random_;
  Clock::time_point start_ = Clock::now();
  PacedInput paced_;
  PointerWatch pointer_;
  WindowPlan plan_;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  bool ending_ = false;
  bool endSent_ = false;
  bool shown_ = false;  // a grid has been drawn
};

}  // namespace whirligo
