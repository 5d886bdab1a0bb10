// The grid's marks of changed rows, which let a frame compare only those:
// over whole runs of the program (layouts, fills, steps, keys, the version
// line, other screen sizes), a row not marked as changed since the last
// look holds exactly what it held then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/tick_steps.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

// The cells of a grid's screen as they stand.
struct Snapshot {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;

  explicit Snapshot(const ScreenGrid& grid)
      : columns(grid.columns), rows(grid.rows), cells(grid.cells.begin(), grid.cells.begin() + grid.CellCount()) {}
};

// The first row whose cells changed without its mark, or 0.
int UnmarkedChange(const ScreenGrid& now, const Snapshot& then) {
  if (now.rows != then.rows || now.columns != then.columns) return 0;  // a new size redraws all
  for (int row = 1; row <= now.rows; ++row) {
    if (now.RowChanged(row)) continue;
    for (int column = 1; column <= now.columns; ++column) {
      if (!(now.at(row, column) == then.cells[static_cast<std::size_t>((row - 1) * now.columns + column - 1)])) {
        return row;
      }
    }
  }
  return 0;
}

TEST(ChangedRowsTest, ARowNotMarkedIsARowUnchanged) {
  constexpr int kPasses = 3000;
  for (const ScreenSize size : {ScreenSize{80, 25}, ScreenSize{40, 10}, ScreenSize{200, 60}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    ScriptedDevice device;
    device.SetScreenSize(size);
    TextConsole console{device};
    ProgramState state;
    StartOptions options;
    options.seed = 4711;
    options.fit = true;
    StartUp(options, state, console);
    const std::map<int, std::string> keys = {{5, " "}, {40, "\r"}, {41, "v"}, {300, " "}, {301, "v"}, {2500, "\r"}};
    Snapshot then(console.Grid());
    console.Grid().TakeChanges();
    int marked = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
      if (const auto key = keys.find(pass); key != keys.end()) device.QueueKey(key->second);
      RunPass(state, console);
      const ScreenGrid& now = console.Grid();
      ASSERT_EQ(UnmarkedChange(now, then), 0) << "pass " << pass;
      for (int row = 1; row <= now.rows; ++row) marked += now.RowChanged(row) ? 1 : 0;
      then = Snapshot(now);
      now.TakeChanges();
    }
    // Most passes write the clock line and step one panel (on 80 x 25, and
    // a panel for each 80 x 25's worth of a larger screen): the marks stay
    // few.
    std::printf("%dx%d: %.2f rows marked a pass\n", size.columns, size.rows, marked / static_cast<double>(kPasses));
    const double steps = std::max(1.0, static_cast<double>(FramedCells(size)) / kDefaultFramedCells);
    EXPECT_LT(marked, kPasses * (3.0 + steps)) << "rows marked";
  }
}

}  // namespace
}  // namespace whirligo
