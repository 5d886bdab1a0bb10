// The screens a run ends on (the exit lines, the help, the version lines)
// in a browser window: text to be read, so as legible as the running
// display. In a window that holds their 80 columns at a font pixel of at
// least one CSS pixel they are shown cell for cell; a narrower one (a phone)
// gets their lines wrapped at blanks into as many columns as it holds at
// that size. Where the result is taller than the window, the page scrolls.
#pragma once

#include <memory>
#include <string_view>

#include "console/screen_grid.h"
#include "web/page_geometry.h"

namespace whirligo {

// Device pixels a font pixel for legible text: a font pixel at least one
// CSS pixel.
int LegibleScale(PageWindow window);

// The grid as shown in the window: the same grid where its columns fit at
// the legible scale, else its rows' text wrapped at blanks (a word longer
// than a line cut) into the columns that do fit, at least 20, each cell
// keeping its colours; the rest of the grid blank in the colours of its
// first cell, and at least as many rows as the grid had.
std::unique_ptr<ScreenGrid> DocumentGrid(const ScreenGrid& grid, PageWindow window);

// The picture of such a grid: the largest whole scale at which it fits the
// window, but never below the legible scale while its width fits (then it
// may be taller than the window, and the page scrolls); within the canvas's
// bound as PicturePage's pictures are.
PagePicture DocumentPicture(PageWindow window, ScreenSize grid);

// The screen of a refused address: the refusal (UTF-8, escaped) at the top
// left of a blank 80 x 25 screen in 7 on 0, wrapped at blanks where it is
// longer than a row. A character that code page 437 lacks is shown as its
// bytes written \xHH, an ellipsis as three full stops.
std::unique_ptr<ScreenGrid> RefusalGrid(std::string_view refusal);

}  // namespace whirligo
