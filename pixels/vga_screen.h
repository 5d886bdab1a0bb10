// The PC's text screen as pixels. Each cell is 9 pixels wide and 16 high (8
// on the 43- and 50-row screens): the glyph of its code from an 8-pixel-wide
// font in code page 437 order, then a ninth column that is background,
// except for the line glyphs 192-223, whose eighth column repeats there so
// that lines run on into the next cell as on the VGA. Colours are the PC's
// own 16. The picture may hold more than the grid (PixelPicture): the rest
// is the background of the grid's first cell, the layout's colour. It is
// drawn at a whole number of device pixels a font pixel, in the pixel format
// of the host that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "console/palette_choice.h"
#include "console/screen_grid.h"
#include "pixels/pixel_format.h"
#include "pixels/pixel_picture.h"

namespace whirligo {

// A rectangle of pixels; empty when its width is 0.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Whether the glyph of a code runs on into the ninth column.
constexpr bool RunsIntoNinthColumn(int code) { return code >= 192 && code <= 223; }

// A PC colour 0-15 as a pixel; by default RGBA in memory order (red
// first), opaque.
std::uint32_t PixelOf(int colour, PixelFormat format = kRgbaPixels);
// A cell's ink and paper under a palette: the PC's own colours (kPc and
// kTerminal, a page having no terminal colours), or for kMono white ink for
// the bright colours 8-15, light grey for the others, black paper always;
// a phosphor's full tone for the bright colours, its dim one for the others,
// on black.
std::uint32_t InkPixel(int foreground, Palette palette, PixelFormat format = kRgbaPixels);
std::uint32_t PaperPixel(int background, Palette palette, PixelFormat format = kRgbaPixels);

class VgaScreen {
 public:
  VgaScreen();

  // The colours the cells are drawn in; all cells are drawn again.
  void SetPalette(Palette palette);
  // How the pixels are laid out (kRgbaPixels unless set); all cells are
  // drawn again.
  void SetPixelFormat(PixelFormat format);

  // The glyphs: `height` (16 or 8) bytes a code, one a row from the top, the
  // leftmost pixel in the highest bit. Fewer bytes leave the remaining
  // glyphs blank. All cells are drawn again.
  void SetFont(std::span<const std::uint8_t> font, int height = kCellHeight);
  // The picture's size, the grid's place in it and the scale; all is drawn
  // again when it differs.
  void SetPicture(const PixelPicture& picture);

  // Brings the pixels up to the grid: the cells that differ from those drawn
  // last are drawn again, all of them when the size has changed. Returns the
  // rectangles that hold every pixel changed, in device pixels: on each row
  // of cells, top to bottom, the runs of changed cells, left to right, a run
  // taking in gaps of up to kRunGap unchanged cells (each rectangle costs the
  // page a call, each cell of it a copy of its pixels).
  const std::vector<PixelRect>& Draw(const ScreenGrid& grid);

  // In device pixels.
  int Width() const { return picture_.width * picture_.scale; }
  int Height() const { return picture_.height * picture_.scale; }
  const PixelPicture& Picture() const { return picture_; }
  // Width() x Height() pixels, row after row.
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t PixelAt(int x, int y) const { return pixels_[static_cast<std::size_t>(y * Width() + x)]; }
  // The cells as drawn last.
  const ScreenGrid& Shown() const { return *shown_; }

 private:
  static constexpr int kRunGap = 2;

  void DrawCell(int row, int column, const Cell& cell);
  void AddRun(int row, int left, int right);
  void DrawWhole(const ScreenGrid& grid);

  std::array<std::uint8_t, kFontBytes> font_{};
  Palette palette_ = Palette::kPc;
  PixelFormat format_ = kRgbaPixels;
  std::array<std::uint8_t, kShortFontBytes> shortFont_{};
  PixelPicture picture_;
  std::unique_ptr<ScreenGrid> shown_;
  bool drawnOnce_ = false;
  std::vector<std::uint32_t> pixels_;
  std::vector<PixelRect> changed_;
};

}  // namespace whirligo
