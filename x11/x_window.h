// The X11 side of the window edition, kept thin: the display, the window
// (one of its own, or a hack's given window or the root), the picture's
// image in shared memory (MIT-SHM) where the server takes it, else sent
// with XPutImage (over ssh -X, or with WHIRLIGO_NO_MIT_SHM set), and the
// events as the device needs them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pixels/pixel_format.h"
#include "pixels/vga_screen.h"
#include "x11/window_target.h"

namespace whirligo {

// The display cannot be opened or drawn on: the one line to show.
struct WindowFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WindowSettings {
  WindowTarget target;
  bool fullscreen = false;
  bool screensaver = false;      // clicks and moves are asked for
  std::uint32_t background = 0;  // 0xRRGGBB, around the picture
  int width = 0;                 // the window's first size; 0: chosen
  int height = 0;
};

// What the events since the last look brought.
struct WindowInput {
  std::deque<std::string> keys;
  bool closeAsked = false;  // WM_DELETE_WINDOW
  bool clicked = false;
  bool moved = false;  // the pointer moved more than a few pixels from where it was first seen
  bool exposed = false;
};

class XWindow {
 public:
  explicit XWindow(const WindowSettings& settings);
  ~XWindow();
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  bool SharedMemory() const { return shm_; }
  unsigned long Id() const;
  // The connection's descriptor, to wait on.
  int Descriptor() const;
  // Whether events were read already and wait in Xlib's queue.
  bool Queued() const;

  // The image of the whole window, Width() x Height() pixels, row by row.
  std::uint32_t* Pixels() { return pixels_; }
  // Sends the image's rectangles to the window and waits until the server
  // has taken them (so the image may be drawn on again).
  void Put(const std::vector<PixelRect>& rects);

  // Reads every event waiting, without blocking, into `input`; follows the
  // window's size (a new size makes a new image: true then).
  bool TakeEvents(WindowInput& input);

 private:
  // Xlib's side (x_window.cpp), so that its macros stay out of every file
  // that includes this one.
  struct State;

  void OpenOwnWindow(const WindowSettings& settings);
  void MakeImage();
  void DropImage();
  void Pointer(int x, int y, WindowInput& input);

  std::unique_ptr<State> x_;
  bool own_ = false;
  bool fullscreen_ = false;
  PixelFormat format_;
  int width_ = 0;
  int height_ = 0;
  bool shm_ = false;
  std::vector<std::uint32_t> buffer_;  // the image's pixels without shared memory
  std::uint32_t* pixels_ = nullptr;
  bool pointerSeen_ = false;
  int firstPointerX_ = 0;
  int firstPointerY_ = 0;
};

}  // namespace whirligo
