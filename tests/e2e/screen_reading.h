// Reading the display back from a pane capture: the frame, its separators
// and the panels they enclose.
#pragma once

#include <string>
#include <vector>

#include "tmux_harness.h"

namespace whirligo::e2e {

// The clock text of an 80-column screen at row 1, columns 30-48.
std::string ClockText(TmuxSession& session);
// Whether the clock line shows a date and time there.
bool ShowsClock(TmuxSession& session);
// Waits until the display's clock line shows (a test failure if it never
// does).
void StartDisplay(TmuxSession& session);
// Runs the display until its clock shows, ends it with Esc (a test failure
// unless it then exits with status 0) and gives what it wrote to the
// terminal.
std::string OutputOfARun(const std::vector<std::string>& argv, const TmuxOptions& options);

// A UTF-8 line as one code point per column, padded with blanks.
std::u32string Columns(const std::string& utf8, int width);

// Checks the frame and separators of a screen of `rows` rows and `columns`
// columns, from the first line and column; returns "" when they are right,
// else what is wrong. The clock line covers row 1 from column
// 30 + (columns - 80) / 2 for 19 columns, and the version line, when
// `version` is set, the bottom row's columns 5-65. Up to 80 columns a split
// band's rule is in column 41 + (columns - 80) / 2; both halves are rounded
// down, also below 80 columns. Past 80, a band's rules cut it into panels of
// 38 to 78 columns. A screen of one band has two panels or more.
std::string FrameProblem(const std::vector<std::string>& lines, int rows, bool version, int columns = 80);

// The interiors of the panels that a right frame encloses, in the order they
// are numbered.
struct Interior {
  int left, right, top, bottom;
};
std::vector<Interior> Interiors(const std::vector<std::string>& lines, int rows);

}  // namespace whirligo::e2e
