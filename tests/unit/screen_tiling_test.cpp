#include "layout/screen_tiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "panels/kind_records.h"
#include "console/random_source.h"
#include "console/text_console.h"
#include "tests/support/panel_kind_print.h"
#include "tests/support/scripted_device.h"
#include "tests/support/scripted_draw.h"

namespace whirligo {
namespace {

// The draws of one band: a and b (its height), s (1 splits it) and the
// colour draw of each of its panels.
struct BandDraws {
  int a, b, s;
  std::vector<int> colours;
};

std::vector<float> Script(int background, const std::vector<BandDraws>& bands) {
  std::vector<float> draws{DrawFor(4, background)};
  for (const BandDraws& band : bands) {
    draws.push_back(DrawFor(4, band.a));
    draws.push_back(DrawFor(4, band.b));
    draws.push_back(DrawFor(5, band.s));
    for (int k : band.colours) draws.push_back(DrawFor(6, k));
  }
  return draws;
}

struct Geometry {
  int left, right, top, bottom, colour;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << "{" << g.left << "," << g.right << "," << g.top << "," << g.bottom << ", colour " << g.colour << "}";
}

std::vector<Geometry> Panels(const PanelTable& table) {
  std::vector<Geometry> panels;
  for (int i = 1; i <= table.panelCount; ++i) {
    const Panel& p = table.panel(i);
    panels.push_back({p.left, p.right, p.top, p.bottom, p.colour});
  }
  return panels;
}

// A row of `width` cells as codes: a first, a run of the middle and a last
// code, with optional codes at given columns.
std::vector<int> WideRule(int width, int first, int middle, int last, std::vector<std::pair<int, int>> at = {}) {
  std::vector<int> codes(static_cast<std::size_t>(width), middle);
  codes.front() = first;
  codes.back() = last;
  for (auto [column, code] : at) codes[static_cast<std::size_t>(column - 1)] = code;
  return codes;
}

std::vector<int> Rule(int first, int middle, int last, std::vector<std::pair<int, int>> at = {}) {
  return WideRule(kColumns, first, middle, last, std::move(at));
}

std::vector<int> RowCodes(const TextConsole& console, int row) {
  std::vector<int> codes;
  for (int x = 1; x <= console.ScreenColumns(); ++x) codes.push_back(console.CharAt(row, x));
  return codes;
}

// Band and panel counts, and the largest last band, for each screen height;
// the width, the column of the split rule and the number of layouts tried.
struct Bounds {
  int lines, minBands, maxBands, minPanels, maxPanels, maxLastHeight;
  int columns = kColumns;
  int split = 41;
  int seeds = 2000;
  int fewestAcross = 1;  // panels in a band
  int mostAcross = 2;
};

class ScreenTilingTest : public ::testing::Test {
 protected:
  void UseScreen(int lines, int columns = kColumns) {
    state.screenLines = lines;
    state.screenColumns = columns;
    state.backColours = "1357";
    state.foreColours = "0ABCEF";
    console.SetScreenSize(columns, lines);
  }

  void LayOut(const std::vector<float>& draws) {
    device.QueueDraws(draws);
    const std::size_t before = device.RandomCalls();
    state.needLayout = true;
    LayOutScreen(state, console);
    EXPECT_EQ(device.PendingDraws(), 0u);
    EXPECT_EQ(device.RandomCalls() - before, draws.size());
    EXPECT_FALSE(state.needLayout);
  }

  // Six split bands on 50 rows: panels 1 to 12, the last band rows 37-49.
  void LayOutTwelvePanels() {
    UseScreen(50);
    LayOut(Script(4, {{1, 1, 1, {1, 2}},
                      {1, 1, 1, {3, 4}},
                      {1, 1, 1, {5, 6}},
                      {1, 1, 1, {1, 3}},
                      {1, 1, 1, {6, 5}},
                      {1, 1, 1, {4, 2}}}));
  }

  void CheckEveryLayout(const Bounds& bounds);

  // The band whose first panel is panel `first`: `across` panels side by
  // side from column 2 to the frame, one rule column between each two, as
  // wide as each other but for a column more in the first ones; two have
  // their rule at the split column, and on a screen wider than 80 every
  // interior is 38 to 78 columns wide, as on 80.
  void CheckBand(const Bounds& bounds, int first, int& across) {
    const PanelTable& table = state.panels;
    const Panel& p = table.panel(first);
    int left = 2;
    int i = first;
    for (; i <= table.panelCount && table.panel(i).top == p.top; ++i) {
      const Panel& q = table.panel(i);
      SCOPED_TRACE("panel " + std::to_string(i));
      ASSERT_EQ(std::vector<int>({q.left, q.top, q.bottom}), std::vector<int>({left, p.top, p.bottom}));
      ASSERT_TRUE(q.needsFill);
      ASSERT_TRUE(std::set<int>({0, 10, 11, 12, 14, 15}).count(q.colour));
      ASSERT_TRUE(q.Width() == p.Width() || q.Width() == p.Width() - 1);
      if (bounds.columns > kColumns) {
        ASSERT_GE(q.Width(), 38);
        ASSERT_LE(q.Width(), 78);
      }
      left = q.right + 2;
    }
    across = i - first;
    ASSERT_EQ(left, bounds.columns + 1);
    ASSERT_GE(across, bounds.fewestAcross);
    ASSERT_LE(across, bounds.mostAcross);
    if (across == 2) {
      ASSERT_EQ(p.right, bounds.split - 1);
    }
  }

  ScriptedDevice device;
  TextConsole console{device};
  ProgramState state;
};

TEST_F(ScreenTilingTest, BandWithFewerThanEightRowsBelowItsRuleIsTheLast) {
  UseScreen(25);
  // Row 2 with a + b = 2 ends at rule 8; row 9 with a + b = 5 would put its
  // rule at 18, leaving 7 rows, so it reaches down to row 24.
  LayOut(Script(3, {{1, 1, 2, {2}}, {2, 3, 3, {5}}}));
  EXPECT_EQ(state.backColour, 5);
  EXPECT_EQ(Panels(state.panels), (std::vector<Geometry>{{2, 79, 2, 7, 10}, {2, 79, 9, 24, 14}}));
  EXPECT_EQ(RowCodes(console, 1), Rule(201, 205, 187));
  EXPECT_EQ(RowCodes(console, 8), Rule(199, 196, 182));
  EXPECT_EQ(RowCodes(console, 25), Rule(200, 205, 188));
  for (int row : {2, 7, 9, 18, 24}) EXPECT_EQ(console.CharAt(row, 1), 186) << row;
}

TEST_F(ScreenTilingTest, BandLeavingExactlyEightRowsIsNotTheLast) {
  UseScreen(25);
  // The draws are chosen so that a swap of any two of background, a, s and
  // a colour changes the layout.
  LayOut(Script(2, {{1, 1, 2, {1}}, {2, 2, 1, {3, 6}}, {4, 4, 5, {4}}}));
  EXPECT_EQ(state.backColour, 3);
  EXPECT_EQ(Panels(state.panels),
            (std::vector<Geometry>{{2, 79, 2, 7, 0}, {2, 40, 9, 16, 11}, {42, 79, 9, 16, 15}, {2, 79, 18, 24, 12}}));
  EXPECT_EQ(RowCodes(console, 8), Rule(199, 196, 182, {{41, 194}}));
  EXPECT_EQ(RowCodes(console, 17), Rule(199, 196, 182, {{41, 193}}));
  EXPECT_EQ(RowCodes(console, 1), Rule(201, 205, 187));
  EXPECT_EQ(RowCodes(console, 25), Rule(200, 205, 188));
  for (int row = 9; row <= 16; ++row) EXPECT_EQ(console.CharAt(row, 41), 179) << row;
  EXPECT_EQ(console.CharAt(18, 41), '4');

  // Frame in white, numbers in their panels' colours, all on the background.
  const ScreenGrid& grid = console.Grid();
  EXPECT_EQ(grid.at(17, 41), (Cell{193, 15, 3}));
  EXPECT_EQ(grid.at(2, 2), (Cell{'1', 0, 3}));
  EXPECT_EQ(grid.at(16, 40), (Cell{'2', 11, 3}));
  EXPECT_EQ(grid.at(9, 42), (Cell{'3', 15, 3}));
  EXPECT_EQ(grid.at(24, 79), (Cell{'4', 12, 3}));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(state.panels.panel(i).needsFill) << i;
}

TEST_F(ScreenTilingTest, SplitBandsMeetTheFrameAndEachOther) {
  LayOutTwelvePanels();
  ASSERT_EQ(state.panels.panelCount, 12);
  EXPECT_EQ(state.backColour, 7);
  EXPECT_EQ(RowCodes(console, 1), Rule(201, 205, 187, {{41, 209}}));
  EXPECT_EQ(RowCodes(console, 50), Rule(200, 205, 188, {{41, 207}}));
  for (int rule : {8, 15, 22, 29, 36}) EXPECT_EQ(RowCodes(console, rule), Rule(199, 196, 182, {{41, 197}})) << rule;
  // Panels 10, 11 and 12: the right panel of band 5 and both panels of band 6.
  EXPECT_EQ(Panels(state.panels)[9], (Geometry{42, 79, 30, 35, 14}));
  EXPECT_EQ(console.CharAt(30, 42), ':');
  EXPECT_EQ(console.CharAt(35, 79), ':');
  EXPECT_EQ(console.CharAt(37, 2), ';');
  EXPECT_EQ(console.CharAt(49, 40), ';');
  EXPECT_EQ(console.CharAt(37, 42), '<');
  EXPECT_EQ(console.CharAt(49, 79), '<');
}

TEST_F(ScreenTilingTest, TouchesOnlyTheGeometryColourAndMarkOfItsPanels) {
  LayOutTwelvePanels();
  for (int p = 1; p <= kMaxPanels; ++p) {
    Panel& slot = state.panels.panel(p);
    slot.needsFill = false;
    slot.kind = p % 2 ? PanelKind::Progress : PanelKind::Snake;
    slot.drift = -1;
    slot.labelWidth = static_cast<std::int16_t>(p + 5);
    slot.dx = 1;
    slot.dy = -1;
    SetRecord(slot.state, ProgressState{p, static_cast<float>(p) / 100.0f, 1.0f / static_cast<float>(p)});
    state.panels.rowValue(p, p + 1) = static_cast<std::int16_t>(p);
  }
  const PanelTable before = state.panels;

  // Four full-width bands of 12, 12, 12 and 9 rows.
  LayOut(Script(1, {{4, 4, 2, {1}}, {4, 4, 3, {2}}, {4, 4, 4, {3}}, {1, 1, 5, {6}}}));
  ASSERT_EQ(state.panels.panelCount, 4);
  EXPECT_EQ(Panels(state.panels),
            (std::vector<Geometry>{{2, 79, 2, 13, 0}, {2, 79, 15, 26, 10}, {2, 79, 28, 39, 11}, {2, 79, 41, 49, 15}}));
  for (int p = 1; p <= kMaxPanels; ++p) {
    SCOPED_TRACE(p);
    const Panel& now = state.panels.panel(p);
    const Panel& old = before.panel(p);
    EXPECT_EQ(now.needsFill, p <= 4);
    if (p > 4) {
      EXPECT_EQ((Geometry{now.left, now.right, now.top, now.bottom, now.colour}),
                (Geometry{old.left, old.right, old.top, old.bottom, old.colour}));
    }
    EXPECT_EQ(now.kind, old.kind);
    EXPECT_EQ(now.drift, old.drift);
    EXPECT_EQ(now.labelWidth, old.labelWidth);
    EXPECT_EQ(now.dx, old.dx);
    EXPECT_EQ(now.dy, old.dy);
    EXPECT_EQ(now.state, old.state);
  }
  EXPECT_EQ(state.panels.rowValues, before.rowValues);
}

// The largest terminal screen, 1000 x 400, in split bands of 6 rows: 56
// bands (the last rows 387 to 399) of 25 panels, 24 of 39 columns and one of
// 38: every slot of the table, the frame whole at its far corner.
TEST_F(ScreenTilingTest, TheLargestTerminalScreenFillsEverySlot) {
  UseScreen(400, 1000);
  std::vector<BandDraws> bands(56, BandDraws{1, 1, 1, std::vector<int>(25, 2)});
  LayOut(Script(2, bands));
  const PanelTable& table = state.panels;
  ASSERT_EQ(table.panelCount, 1400);
  EXPECT_EQ(kMaxFittedPanels, 1400);
  for (int p = 1; p <= table.panelCount; ++p) {
    const Panel& panel = table.panel(p);
    ASSERT_EQ(panel.Width(), p % 25 == 0 ? 38 : 39) << p;
    ASSERT_EQ(panel.top, 2 + 7 * ((p - 1) / 25)) << p;
  }
  EXPECT_EQ(table.panel(1400).bottom, 399);
  EXPECT_EQ(table.panel(1400).right, 999);
  EXPECT_EQ(console.CharAt(1, 1000), 187);
  EXPECT_EQ(console.CharAt(400, 1000), 188);
  EXPECT_EQ(console.CharAt(400, 41), 207);  // the rule right of the first panel
  EXPECT_EQ(console.CharAt(386, 41), 197);  // the last crossing
}

// The most panels a screen can get: 255 x 255 in split bands of 6 rows,
// the 36th the last (rows 247-254), each band cut into six panels of 42, 42,
// 41, 41, 41 and 41 columns. The table holds all 216; the numbers run up to
// code 255 (panel 207) and start again from "1".
TEST_F(ScreenTilingTest, TheLargestScreenHoldsTheMostPanels) {
  UseScreen(255, 255);
  std::vector<BandDraws> bands;
  for (int band = 1; band <= 36; ++band) {
    std::vector<int> colours;
    for (int j = 0; j < 6; ++j) colours.push_back((band + j) % 6 + 1);
    bands.push_back({1, 1, 1, colours});
  }
  LayOut(Script(1, bands));
  ASSERT_EQ(state.panels.panelCount, 216);
  ASSERT_GE(kMaxFittedPanels, 216);
  const std::vector<Geometry> panels = Panels(state.panels);
  const std::vector<Geometry> first = {{2, 43, 2, 7, 10},    {45, 86, 2, 7, 11},   {88, 128, 2, 7, 12},
                                       {130, 170, 2, 7, 14}, {172, 212, 2, 7, 15}, {214, 254, 2, 7, 0}};
  EXPECT_EQ(std::vector<Geometry>(panels.begin(), panels.begin() + 6), first);
  EXPECT_EQ(panels[215], (Geometry{214, 254, 247, 254, 15}));
  const std::vector<std::pair<int, int>> top = {{44, 209}, {87, 209}, {129, 209}, {171, 209}, {213, 209}};
  const std::vector<std::pair<int, int>> cross = {{44, 197}, {87, 197}, {129, 197}, {171, 197}, {213, 197}};
  const std::vector<std::pair<int, int>> bottom = {{44, 207}, {87, 207}, {129, 207}, {171, 207}, {213, 207}};
  EXPECT_EQ(RowCodes(console, 1), WideRule(255, 201, 205, 187, top));
  for (int rule = 8; rule <= 246; rule += 7) {
    ASSERT_EQ(RowCodes(console, rule), WideRule(255, 199, 196, 182, cross)) << rule;
  }
  EXPECT_EQ(RowCodes(console, 255), WideRule(255, 200, 205, 188, bottom));
  EXPECT_EQ(console.Grid().at(2, 2), (Cell{'1', 10, 1}));
  EXPECT_EQ(console.CharAt(240, 45), 254);   // panel 206, the second of band 35
  EXPECT_EQ(console.CharAt(245, 128), 255);  // panel 207
  EXPECT_EQ(console.CharAt(240, 130), '1');  // panel 208
  EXPECT_EQ(console.CharAt(254, 254), '9');  // panel 216
  for (int row : {2, 100, 254}) {
    EXPECT_EQ(console.CharAt(row, 1), 186);
    for (auto [column, code] : top) EXPECT_EQ(console.CharAt(row, column), 179) << row << "," << column;
    EXPECT_EQ(console.CharAt(row, 255), 186);
  }

  // Every panel's rows have their own rowValue, down to row 254.
  PanelTable& table = state.panels;
  const auto mark = [](int p, int row) { return static_cast<std::int16_t>(p * 256 + row); };
  for (int p = 1; p <= 216; ++p) {
    for (int row = table.panel(p).top; row <= table.panel(p).bottom; ++row) table.rowValue(p, row) = mark(p, row);
  }
  for (int p = 1; p <= 216; ++p) {
    for (int row = table.panel(p).top; row <= table.panel(p).bottom; ++row) {
      ASSERT_EQ(table.rowValue(p, row), mark(p, row)) << p << "," << row;
    }
  }
}

// On 160 columns a band is three panels of 52 columns, or with s = 1 four of
// 39, 39, 39 and 38; their colours are drawn from the left. Rules of bands
// one above the other meet the separator between them where they fall.
TEST_F(ScreenTilingTest, AWideScreenCutsItsBandsIntoPanelsOfEightyColumnWidths) {
  UseScreen(25, 160);
  LayOut(Script(2, {{2, 3, 2, {1, 2, 3}}, {4, 4, 1, {4, 5, 6, 2}}}));
  EXPECT_EQ(state.backColour, 3);
  EXPECT_EQ(Panels(state.panels), (std::vector<Geometry>{{2, 53, 2, 10, 0},
                                                         {55, 106, 2, 10, 10},
                                                         {108, 159, 2, 10, 11},
                                                         {2, 40, 12, 24, 12},
                                                         {42, 80, 12, 24, 14},
                                                         {82, 120, 12, 24, 15},
                                                         {122, 159, 12, 24, 10}}));
  EXPECT_EQ(RowCodes(console, 1), WideRule(160, 201, 205, 187, {{54, 209}, {107, 209}}));
  EXPECT_EQ(RowCodes(console, 11),
            WideRule(160, 199, 196, 182, {{41, 194}, {54, 193}, {81, 194}, {107, 193}, {121, 194}}));
  EXPECT_EQ(RowCodes(console, 25), WideRule(160, 200, 205, 188, {{41, 207}, {81, 207}, {121, 207}}));
  for (int row : {2, 10}) {
    for (int column : {54, 107}) EXPECT_EQ(console.CharAt(row, column), 179) << row << "," << column;
  }
  for (int row : {12, 24}) {
    for (int column : {41, 81, 121}) EXPECT_EQ(console.CharAt(row, column), 179) << row << "," << column;
  }
  EXPECT_EQ(console.Grid().at(24, 159), (Cell{'7', 10, 3}));
}

// On 10 rows the first band is the last: rows 2 to 9, always two panels,
// whatever s is.
TEST_F(ScreenTilingTest, TheSmallestScreenHasOneBandOfTwoPanels) {
  UseScreen(10);
  for (int s : {2, 1, 5}) {
    SCOPED_TRACE(s);
    LayOut(Script(2, {{4, 4, s, {3, 5}}}));
    EXPECT_EQ(Panels(state.panels), (std::vector<Geometry>{{2, 40, 2, 9, 11}, {42, 79, 2, 9, 14}}));
    EXPECT_EQ(RowCodes(console, 1), Rule(201, 205, 187, {{41, 209}}));
    EXPECT_EQ(RowCodes(console, 10), Rule(200, 205, 188, {{41, 207}}));
    std::vector<int> split = Rule(186, '1', 186, {{41, 179}});
    for (int column = 42; column <= 79; ++column) split[static_cast<std::size_t>(column - 1)] = '2';
    for (int row = 2; row <= 9; ++row) EXPECT_EQ(RowCodes(console, row), split) << row;
  }
}

// Many layouts of one screen size: the bands, the panels and every cell of
// the screen checked.
void ScreenTilingTest::CheckEveryLayout(const Bounds& bounds) {
  const std::set<int> ruleCodes = {201, 187, 200, 188, 205, 186, 196, 199, 182, 179, 209, 207, 194, 193, 197};
  const std::set<int> backgrounds = {1, 3, 5, 7};
  const int lines = bounds.lines;
  const int columns = bounds.columns;
  SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(lines));
  UseScreen(lines, columns);
  int splitFirst = 0, splitLast = 0, crossings = 0;
  for (int seed = 1; seed <= bounds.seeds && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    device.Reseed(seed);
    state.needLayout = true;
    LayOutScreen(state, console);
    const PanelTable& table = state.panels;
    const int n = table.panelCount;
    ASSERT_GE(n, bounds.minPanels);
    ASSERT_LE(n, bounds.maxPanels);
    ASSERT_TRUE(backgrounds.count(state.backColour));
    ASSERT_FALSE(state.needLayout);

    // Bands from the top down, each starting on the row after the rule
    // below the one before.
    int bands = 0;
    int top = 2;
    for (int i = 1; i <= n;) {
      const Panel& p = table.panel(i);
      ASSERT_EQ(p.top, top) << "panel " << i;
      int across = 0;
      ASSERT_NO_FATAL_FAILURE(CheckBand(bounds, i, across));
      i += across;
      const int height = p.bottom - p.top + 1;
      if (i > n) {
        ASSERT_EQ(p.bottom, lines - 1);
        ASSERT_GE(height, 7);
        ASSERT_LE(height, bounds.maxLastHeight);
      } else {
        ASSERT_GE(height, 6);
        ASSERT_LE(height, 12);
      }
      top = p.bottom + 2;
      ++bands;
    }
    ASSERT_GE(bands, bounds.minBands);
    ASSERT_LE(bands, bounds.maxBands);

    // Every cell is in exactly one interior, showing its number, or is a
    // rule in white; all on the background.
    std::vector<int> owner(static_cast<std::size_t>(columns * lines));
    for (int i = 1; i <= n; ++i) {
      const Panel& p = table.panel(i);
      for (int y = p.top; y <= p.bottom; ++y)
        for (int x = p.left; x <= p.right; ++x) {
          int& cell = owner[static_cast<std::size_t>((y - 1) * columns + x - 1)];
          ASSERT_EQ(cell, 0) << "panels " << cell << " and " << i << " overlap at " << y << "," << x;
          cell = i;
        }
    }
    for (int y = 1; y <= lines; ++y)
      for (int x = 1; x <= columns; ++x) {
        const Cell& cell = console.Grid().at(y, x);
        const int i = owner[static_cast<std::size_t>((y - 1) * columns + x - 1)];
        const Cell want =
            i ? Cell{static_cast<std::uint8_t>(48 + (i - 1) % 207 + 1),
                     static_cast<std::uint8_t>(table.panel(i).colour), static_cast<std::uint8_t>(state.backColour)}
              : Cell{cell.code, 15, static_cast<std::uint8_t>(state.backColour)};
        ASSERT_EQ(cell, want) << "at " << y << "," << x;
        if (!i) {
          ASSERT_TRUE(ruleCodes.count(cell.code)) << "code " << int{cell.code} << " at " << y << "," << x;
        }
        crossings += cell.code == 197;
      }
    const std::vector<int> first = RowCodes(console, 1);
    const std::vector<int> last = RowCodes(console, lines);
    splitFirst += std::count(first.begin(), first.end(), 209) > 0;
    splitLast += std::count(last.begin(), last.end(), 207) > 0;
  }
  EXPECT_GT(splitFirst, 0);
  EXPECT_GT(splitLast, 0);
  // Two split bands can meet only where there are two bands.
  EXPECT_EQ(crossings > 0, bounds.maxBands > 1);
}

TEST_F(ScreenTilingTest, EveryLayoutTilesTheScreenWithMergedRules) {
  for (const Bounds& bounds : {Bounds{25, 2, 3, 2, 6, 16}, Bounds{43, 3, 5, 3, 10, 19}, Bounds{50, 4, 6, 4, 12, 19}}) {
    CheckEveryLayout(bounds);
  }
}

// The smallest screen (one band only, of two panels), 80 x 24, odd and even
// widths past 80 (every band of two panels up to 117 columns), and the
// largest screen with up to 216 panels.
TEST_F(ScreenTilingTest, EveryLayoutTilesScreensOfOtherSizes) {
  const Bounds screens[] = {
      {10, 1, 1, 2, 2, 8, 80, 41, 500, 2, 2},     {24, 2, 3, 2, 6, 15, 80, 41, 500},
      {30, 2, 4, 4, 8, 19, 81, 41, 500, 2, 2},    {30, 2, 4, 4, 8, 19, 82, 42, 500, 2, 2},
      {43, 3, 5, 6, 15, 19, 132, 67, 300, 2, 3},  {50, 4, 6, 12, 24, 19, 160, 0, 300, 3, 4},
      {80, 6, 11, 18, 55, 19, 200, 0, 200, 3, 5}, {255, 19, 36, 76, 216, 19, 255, 0, 60, 4, 6},
  };
  for (const Bounds& bounds : screens) CheckEveryLayout(bounds);
}

// Screens narrower than 80 columns, down to the narrowest (40 x 10) and one
// a fitted pane of 60 x 20 gets.
TEST_F(ScreenTilingTest, EveryLayoutTilesNarrowScreens) {
  const Bounds screens[] = {
      {10, 1, 1, 1, 2, 8, 40, 21, 500},  {12, 1, 1, 1, 2, 10, 40, 21, 500}, {24, 2, 3, 2, 6, 15, 41, 21, 500},
      {20, 1, 2, 1, 4, 18, 60, 31, 500}, {24, 2, 3, 2, 6, 15, 77, 39, 500}, {24, 2, 3, 2, 6, 15, 78, 40, 500},
      {30, 2, 4, 2, 8, 19, 79, 40, 500},
  };
  for (const Bounds& bounds : screens) CheckEveryLayout(bounds);
}

// The split rule moves one column every second column, the same way on
// either side of 80 columns: the half column past 80 is rounded down.
TEST(SplitColumnTest, MovesOneColumnForEveryTwoColumns) {
  const std::pair<int, int> cases[] = {{40, 21}, {41, 21}, {42, 22}, {60, 31}, {76, 39},  {77, 39},  {78, 40},
                                       {79, 40}, {80, 41}, {81, 41}, {82, 42}, {132, 67}, {255, 128}};
  for (auto [columns, split] : cases) EXPECT_EQ(SplitColumn(columns), split) << columns;
}

// Two split bands on the narrowest width of 20 rows: the rules meet at
// column 21 as on 80 columns at 41.
TEST_F(ScreenTilingTest, NarrowSplitBandsMergeTheirJunctions) {
  UseScreen(20, 40);
  LayOut(Script(2, {{1, 1, 1, {3, 5}}, {2, 2, 1, {1, 6}}}));
  EXPECT_EQ(Panels(state.panels),
            (std::vector<Geometry>{{2, 20, 2, 7, 11}, {22, 39, 2, 7, 14}, {2, 20, 9, 19, 0}, {22, 39, 9, 19, 15}}));
  EXPECT_EQ(RowCodes(console, 1), WideRule(40, 201, 205, 187, {{21, 209}}));
  EXPECT_EQ(RowCodes(console, 8), WideRule(40, 199, 196, 182, {{21, 197}}));
  EXPECT_EQ(RowCodes(console, 20), WideRule(40, 200, 205, 188, {{21, 207}}));
  for (int row : {2, 7, 9, 19}) {
    EXPECT_EQ(console.CharAt(row, 1), 186) << row;
    EXPECT_EQ(console.CharAt(row, 21), 179) << row;
    EXPECT_EQ(console.CharAt(row, 40), 186) << row;
  }
}

// Every fitted screen of 10 to 24 rows gets two panels or more, since two of
// the narrowest (18 columns, on 40) fit side by side on every width, and on
// every width past 80 every interior is 38 to 78 columns wide: a thousand
// layouts of every width from 40 to 255 and of every seventh up to 1000 (and
// 1000 itself), one height per test.
class FittedLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(FittedLayoutTest, TwoPanelsOrMoreOfEightyColumnWidths) {
  auto state = std::make_unique<LayoutState>();
  state->foreColours = "0ABCEF";
  state->screenLines = GetParam();
  RandomSource source;
  const BandDraw draw = [&source](int n) { return static_cast<int>(source.Next() * static_cast<float>(n)) + 1; };
  std::vector<int> widths;
  for (int columns = kMinScreenColumns; columns <= 255; ++columns) widths.push_back(columns);
  for (int columns = 262; columns < kMaxScreenColumns; columns += 7) widths.push_back(columns);
  widths.push_back(kMaxScreenColumns);
  for (const int columns : widths) {
    state->screenColumns = columns;
    for (int seed = 1; seed <= 1000; ++seed) {
      source.Reseed(seed);
      TileBands(*state, draw);
      const PanelTable& table = state->panels;
      ASSERT_GE(table.panelCount, 2) << columns << " columns, seed " << seed;
      if (columns <= kColumns) continue;
      for (int p = 1; p <= table.panelCount; ++p) {
        ASSERT_GE(table.panel(p).Width(), 38) << columns << " columns, seed " << seed << ", panel " << p;
        ASSERT_LE(table.panel(p).Width(), 78) << columns << " columns, seed " << seed << ", panel " << p;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, FittedLayoutTest, ::testing::Range(10, 25));

}  // namespace
}  // namespace whirligo
