/*
 * Runs the console in an X11 window: it paces the run, turns window events into keys and copies
 * the drawn picture into the window's image. ReadKey is the main loop's way in; it alternates
 * between Present, which draws and sends what changed, and Wait, which sleeps until the next frame
 * or an event. Look gathers events in input_, and ReadKey uses them up. The flag whole_ ties the
 * two sides together: a new size or an exposure sets it, and the next Present redraws everything
 * and clears it. Finish shows the last grid when the run is over.
 */
#include "x11/window_device.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "pixels/builtin_fonts.h"

namespace whirligo {

namespace {

// Moves each colour byte to where the window's format wants it and adds the format's fixed bits.
// With red at shift 0, green at 8, blue at 16 and no fixed bits, 0x112233 becomes 0x332211.
std::uint32_t PixelIn(std::uint32_t rgb, PixelFormat format) {
  return (rgb >> 16 & 0xFFu) << format.redShift | (rgb >> 8 & 0xFFu) << format.greenShift |
         (rgb & 0xFFu) << format.blueShift | format.rest;
}

}  // namespace

WindowDevice::WindowDevice(XWindow& window, const WindowDeviceSettings& settings)
    : window_(window), settings_(settings), paced_(settings.speed) {
  screen_.SetFont(BuiltInFont(kCellHeight), kCellHeight);
  screen_.SetFont(BuiltInFont(kShortCellHeight), kShortCellHeight);
  screen_.SetPalette(settings.palette);
  screen_.SetPixelFormat(window.Format());
  plan_ = PlanWindow(window.Width(), window.Height(), modeRows_, settings.fit, settings.scale);
}

WindowDevice::Nanos WindowDevice::Elapsed() const {
  return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now() - start_);
}

ScreenSize WindowDevice::ScreenSizeFor(int modeRows) {
  // The plan depends on the mode's rows, so it is made anew only when they change; Look does the
  // same for a new window size.
  if (modeRows != modeRows_) {
    modeRows_ = modeRows;
    plan_ = PlanWindow(window_.Width(), window_.Height(), modeRows_, settings_.fit, settings_.scale);
  }
  return plan_.fitted ? plan_.grid : ScreenSize{kColumns, modeRows};
}

// The window's events into input_; a new size plans the screen anew (the
// main loop lays it out at its next pass when the grid's size changes).
void WindowDevice::Look() {
  if (window_.TakeEvents(input_)) {
    plan_ = PlanWindow(window_.Width(), window_.Height(), modeRows_, settings_.fit, settings_.scale);
    whole_ = true;
  }
  if (input_.exposed) whole_ = true;
  input_.exposed = false;
}

void WindowDevice::Wait(Nanos until) {
  // Events already in the queue may leave nothing to read on the connection, and poll would sleep
  // over them.
  if (window_.Queued()) {
    Look();
    return;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Elapsed()).count();
  pollfd poller{window_.Descriptor(), POLLIN, 0};
  // The clamp matters at both ends: a negative timeout would make poll wait without limit, and no
  // sleep lasts more than a second.
  if (poll(&poller, 1, static_cast<int>(std::clamp<long long>(left, 0, 1000))) > 0) Look();
}

void WindowDevice::Present(const ScreenGrid& grid) {
  const auto step = static_cast<long long>(Uptime() / settings_.orbitStep);
  const WindowPicture shown =
      PictureWindow(window_.Width(), window_.Height(), plan_, {grid.columns, grid.rows}, OrbitAt(step));
  if (shown != shown_) whole_ = true;
  shown_ = shown;
  screen_.SetPicture(shown.picture);
  const std::vector<PixelRect>& drawn = screen_.Draw(grid);
  const int width = window_.Width();
  const int height = window_.Height();
  std::uint32_t* pixels = window_.Pixels();
  std::vector<PixelRect> sent;
  if (whole_) {
    std::fill_n(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                PixelIn(settings_.background, window_.Format()));
  }
  // The picture's rectangles into the window's image, cut at its edges.
  const auto copy = [&](const PixelRect& rect) {
    // The bounds are in the picture's coordinates. For a picture 640 wide at x -20 in a window 600
    // wide, left is 20 and right is 600 + 20 = 620, so 600 pixels go to window column 0 onwards.
    // Without the cut the copy would run outside the image.
    const int left = std::max(rect.x, -shown.x);
    const int right = std::min(rect.x + rect.width, width - shown.x);
    const int top = std::max(rect.y, -shown.y);
    const int bottom = std::min(rect.y + rect.height, height - shown.y);
    if (right <= left || bottom <= top) return;
    for (int y = top; y < bottom; ++y) {
      const std::uint32_t* from = screen_.Pixels() + static_cast<std::ptrdiff_t>(y) * screen_.Width() + left;
      std::copy_n(from, right - left, pixels + static_cast<std::ptrdiff_t>(y + shown.y) * width + left + shown.x);
    }
    sent.push_back({left + shown.x, top + shown.y, right - left, bottom - top});
  };
  if (whole_) {
    copy({0, 0, screen_.Width(), screen_.Height()});
    // The background around the picture was filled too, so the whole window is sent in place of
    // the rectangle that copy noted.
    sent.assign(1, {0, 0, width, height});
  } else {
    for (const PixelRect& rect : drawn) copy(rect);
  }
  whole_ = false;
  window_.Put(sent);
}

std::string WindowDevice::ReadKey(const ScreenGrid& grid) {
  // The pace starts at the first call, so the time spent opening the window does not count, and
  // the first grid is shown without waiting for a frame.
  if (!started_) {
    started_ = true;
    paced_.Start(Elapsed());
    Look();
    Present(grid);
  }
  for (;;) {
    if (paced_.Advance(Elapsed())) {
      Look();
      Present(grid);
    }
    for (std::string& key : input_.keys) paced_.Push(std::move(key));
    input_.keys.clear();
    // A close request, or in screensaver mode a click or a movement, becomes an Esc, and the run
    // ends as it does for the key. The flags are then cleared so that one event counts once.
    if ((settings_.screensaver && (input_.clicked || input_.moved)) || input_.closeAsked) paced_.Push("\x1b");
    input_.clicked = input_.moved = input_.closeAsked = false;
    // After snapshotPasses passes no more are handed out. With 2, the first two calls return, and
    // the third writes the snapshot and stays in this loop, showing the same grid. A count of 0
    // turns this off.
    const bool held = settings_.snapshotPasses > 0 && passes_ >= settings_.snapshotPasses;
    if (held && !snapshotWritten_) WriteSnapshot(grid);
    if (!held) {
      if (std::optional<std::string> pass = paced_.TakePass()) {
        ++passes_;
        return *std::move(pass);
      }
    }
    Wait(paced_.NextFrame());
  }
}

void WindowDevice::ShowEnd(const ScreenGrid& grid) {
  // Keys and clicks from before the end are dropped, or one of them would dismiss the last screen
  // at once.
  input_ = {};
  paced_.Clear();
  const Nanos end = Elapsed() + std::chrono::duration_cast<Nanos>(std::chrono::duration<double>(kEndShownSeconds));
  whole_ = true;
  Present(grid);
  while (Elapsed() < end) {
    Wait(std::min(end, Elapsed() + Pace::kFrame));
    if (!input_.keys.empty() || input_.clicked || input_.closeAsked) return;
    // Movement alone does not cut the last screen short; a key, a click or a close request does.
    input_.moved = false;
    if (whole_) Present(grid);
  }
}

int WindowDevice::Finish(const ScreenGrid& grid, int /*cursorRow*/, int /*cursorColumn*/) {
  // ShowForever does not return, so a hack never reaches ShowEnd.
  if (settings_.hack) ShowForever(grid);
  ShowEnd(grid);
  return 0;
}

void WindowDevice::ShowForever(const ScreenGrid& grid) {
  whole_ = true;
  for (;;) {
    // Presented at every frame though the grid stays the same, so that the orbit goes on moving
    // the picture.
    Present(grid);
    Wait(Elapsed() + Pace::kFrame);
  }
}

// The window's image as a PPM, how it reached the server, and the cells (the columns and rows on the
// first line, then the code, the foreground and the background of each),
// each written whole before it takes its name.
void WindowDevice::WriteSnapshot(const ScreenGrid& grid) {
  snapshotWritten_ = true;
  // Brings the window's image up to this grid, so that the picture and the cells written below
  // agree.
  Present(grid);
  const PixelFormat format = window_.Format();
  const int width = window_.Width();
  const int height = window_.Height();
  const std::string cells = settings_.snapshot + ".cells";
  {
    std::ofstream out(cells + ".part", std::ios::binary);
    out << grid.columns << ' ' << grid.rows << '\n';
    for (int row = 1; row <= grid.rows; ++row) {
      for (int column = 1; column <= grid.columns; ++column) {
        const Cell& cell = grid.at(row, column);
        // Three bytes a cell, row by row: an 80 by 25 grid takes 6000 bytes after its first line.
        out << static_cast<char>(cell.code) << static_cast<char>(cell.foreground) << static_cast<char>(cell.background);
      }
    }
  }
  std::filesystem::rename(cells + ".part", cells);
  std::ofstream(settings_.snapshot + ".transport") << (window_.SharedMemory() ? "MIT-SHM" : "XPutImage") << '\n';
  {
    std::ofstream out(settings_.snapshot + ".part", std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    const std::uint32_t* pixels = window_.Pixels();
    for (std::size_t at = 0; at < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++at) {
      out << static_cast<char>(pixels[at] >> format.redShift & 0xFFu)
          << static_cast<char>(pixels[at] >> format.greenShift & 0xFFu)
          << static_cast<char>(pixels[at] >> format.blueShift & 0xFFu);
    }
  }
  // The image takes its name last, so whoever waits for it finds the other two files already
  // there. The block above has closed the stream, so all its bytes are written out before the
  // rename.
  std::filesystem::rename(settings_.snapshot + ".part", settings_.snapshot);
}

}  // namespace whirligo
