#include "pixels/vga_screen.h"

#include <algorithm>

#include "console/pc_palette.h"

namespace whirligo {

namespace {

std::uint32_t PixelOfRgb(Rgb rgb, PixelFormat format) {
  return static_cast<std::uint32_t>(rgb.red) << format.redShift |
         static_cast<std::uint32_t>(rgb.green) << format.greenShift |
         static_cast<std::uint32_t>(rgb.blue) << format.blueShift | format.rest;
}

}  // namespace

std::uint32_t PixelOf(int colour, PixelFormat format) {
  return PixelOfRgb(kPcPalette[static_cast<std::size_t>(colour & 15)], format);
}

std::uint32_t InkPixel(int foreground, Palette palette, PixelFormat format) {
  if (palette == Palette::kMono) return PixelOf((foreground & 8) != 0 ? 15 : 7, format);
  if (IsPhosphor(palette)) return PixelOfRgb(PhosphorInk(palette, foreground), format);
  return PixelOf(foreground, format);
}

std::uint32_t PaperPixel(int background, Palette palette, PixelFormat format) {
  return PixelOf(palette == Palette::kMono || IsPhosphor(palette) ? 0 : background, format);
}

VgaScreen::VgaScreen() : shown_(std::make_unique<ScreenGrid>()) {}

void VgaScreen::SetFont(std::span<const std::uint8_t> font, int height) {
  const std::span<std::uint8_t> to =
      height == kShortCellHeight ? std::span<std::uint8_t>(shortFont_) : std::span<std::uint8_t>(font_);
  std::fill(to.begin(), to.end(), 0);
  std::copy_n(font.begin(), std::min(font.size(), to.size()), to.begin());
  drawnOnce_ = false;
}

void VgaScreen::SetPicture(const PixelPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  drawnOnce_ = false;
}

void VgaScreen::SetPalette(Palette palette) {
  palette_ = palette;
  drawnOnce_ = false;
}

void VgaScreen::SetPixelFormat(PixelFormat format) {
  format_ = format;
  drawnOnce_ = false;
}

void VgaScreen::DrawCell(int row, int column, const Cell& cell) {
  const std::uint32_t ink = InkPixel(cell.foreground, palette_, format_);
  const std::uint32_t paper = PaperPixel(cell.background, palette_, format_);
  const bool runsOn = RunsIntoNinthColumn(cell.code);
  const int height = picture_.cellHeight;
  const std::uint8_t* glyph = height == kShortCellHeight ? &shortFont_[static_cast<std::size_t>(cell.code) * height]
                                                         : &font_[static_cast<std::size_t>(cell.code) * height];
  const int scale = picture_.scale;
  const auto width = static_cast<std::size_t>(Width());
  std::uint32_t* out = &pixels_[(static_cast<std::size_t>(picture_.gridY + (row - 1) * height) * width +
                                 static_cast<std::size_t>(picture_.gridX + (column - 1) * kCellWidth)) *
                                static_cast<std::size_t>(scale)];
  for (int y = 0; y < height; ++y) {
    const unsigned bits = glyph[y];
    std::uint32_t* line = out;
    for (int x = 0; x < 8; ++x, line += scale) std::fill_n(line, scale, (bits & (0x80u >> x)) != 0 ? ink : paper);
    std::fill_n(line, scale, runsOn && (bits & 1u) != 0 ? ink : paper);
    for (int copy = 1; copy < scale; ++copy) std::copy_n(out, kCellWidth * scale, out + copy * width);
    out += width * static_cast<std::size_t>(scale);
  }
}

void VgaScreen::DrawWhole(const ScreenGrid& grid) {
  shown_->columns = grid.columns;
  shown_->rows = grid.rows;
  // The picture always holds the grid.
  picture_.width = std::max(picture_.width, picture_.gridX + grid.columns * kCellWidth);
  picture_.height = std::max(picture_.height, picture_.gridY + grid.rows * picture_.cellHeight);
  pixels_.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()),
                 PaperPixel(grid.at(1, 1).background, palette_, format_));
  for (int row = 1; row <= grid.rows; ++row) {
    for (int column = 1; column <= grid.columns; ++column) {
      shown_->at(row, column) = grid.at(row, column);
      DrawCell(row, column, grid.at(row, column));
    }
  }
  drawnOnce_ = true;
  changed_.assign(1, {0, 0, Width(), Height()});
}

void VgaScreen::AddRun(int row, int left, int right) {
  const int scale = picture_.scale;
  changed_.push_back({(picture_.gridX + (left - 1) * kCellWidth) * scale,
                      (picture_.gridY + (row - 1) * picture_.cellHeight) * scale,
                      (right - left + 1) * kCellWidth * scale, picture_.cellHeight * scale});
}

const std::vector<PixelRect>& VgaScreen::Draw(const ScreenGrid& grid) {
  const bool resized = grid.columns != shown_->columns || grid.rows != shown_->rows;
  // The slivers around the grid take the colour of its first cell.
  const bool slivers = picture_.width > grid.columns * kCellWidth || picture_.height > grid.rows * picture_.cellHeight;
  if (resized || !drawnOnce_ || (slivers && grid.at(1, 1).background != shown_->at(1, 1).background)) {
    DrawWhole(grid);
    return changed_;
  }
  changed_.clear();
  for (int row = 1; row <= grid.rows; ++row) {
    int left = 0, right = 0;  // the run of changed cells being gathered
    for (int column = 1; column <= grid.columns; ++column) {
      const Cell& cell = grid.at(row, column);
      Cell& shown = shown_->at(row, column);
      if (cell == shown) continue;
      shown = cell;
      DrawCell(row, column, cell);
      if (right != 0 && column - right > kRunGap + 1) {
        AddRun(row, left, right);
        right = 0;
      }
      if (right == 0) left = column;
      right = column;
    }
    if (right != 0) AddRun(row, left, right);
  }
  return changed_;
}

}  // namespace whirligo
