#include "web/vga_screen.h"

#include <algorithm>

#include "console/pc_palette.h"

namespace whirligo {

std::uint32_t PixelOf(int colour) {
  const Rgb rgb = kPcPalette[static_cast<std::size_t>(colour & 15)];
  return static_cast<std::uint32_t>(rgb.red) | static_cast<std::uint32_t>(rgb.green) << 8 |
         static_cast<std::uint32_t>(rgb.blue) << 16 | 0xFF000000u;
}

std::uint32_t InkPixel(int foreground, Palette palette) {
  if (palette == Palette::kMono) return PixelOf((foreground & 8) != 0 ? 15 : 7);
  return PixelOf(foreground);
}

std::uint32_t PaperPixel(int background, Palette palette) {
  return PixelOf(palette == Palette::kMono ? 0 : background);
}

VgaScreen::VgaScreen() : shown_(std::make_unique<ScreenGrid>()) {}

void VgaScreen::SetFont(std::span<const std::uint8_t> font) {
  font_.fill(0);
  std::copy_n(font.begin(), std::min<std::size_t>(font.size(), font_.size()), font_.begin());
  drawnOnce_ = false;
}

void VgaScreen::SetPalette(Palette palette) {
  palette_ = palette;
  drawnOnce_ = false;
}

void VgaScreen::DrawCell(int row, int column, const Cell& cell) {
  const std::uint32_t ink = InkPixel(cell.foreground, palette_);
  const std::uint32_t paper = PaperPixel(cell.background, palette_);
  const bool runsOn = RunsIntoNinthColumn(cell.code);
  const std::uint8_t* glyph = &font_[static_cast<std::size_t>(cell.code) * kCellHeight];
  const int width = Width();
  std::uint32_t* out = &pixels_[static_cast<std::size_t>((row - 1) * kCellHeight * width + (column - 1) * kCellWidth)];
  for (int y = 0; y < kCellHeight; ++y, out += width) {
    const unsigned bits = glyph[y];
    for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80u >> x)) != 0 ? ink : paper;
    out[8] = runsOn && (bits & 1u) != 0 ? ink : paper;
  }
}

PixelRect VgaScreen::Draw(const ScreenGrid& grid) {
  const bool resized = grid.columns != shown_->columns || grid.rows != shown_->rows;
  if (resized || !drawnOnce_) {
    shown_->columns = grid.columns;
    shown_->rows = grid.rows;
    pixels_.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), 0);
    for (int row = 1; row <= grid.rows; ++row) {
      for (int column = 1; column <= grid.columns; ++column) {
        shown_->at(row, column) = grid.at(row, column);
        DrawCell(row, column, grid.at(row, column));
      }
    }
    drawnOnce_ = true;
    return {0, 0, Width(), Height()};
  }
  int top = grid.rows + 1, bottom = 0, left = grid.columns + 1, right = 0;
  for (int row = 1; row <= grid.rows; ++row) {
    for (int column = 1; column <= grid.columns; ++column) {
      const Cell& cell = grid.at(row, column);
      Cell& shown = shown_->at(row, column);
      if (cell == shown) continue;
      shown = cell;
      DrawCell(row, column, cell);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  if (bottom == 0) return {};
  return {(left - 1) * kCellWidth, (top - 1) * kCellHeight, (right - left + 1) * kCellWidth,
          (bottom - top + 1) * kCellHeight};
}

}  // namespace whirligo
