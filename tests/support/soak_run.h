// A whole-program soak over the scripted device: passes with a key now and
// then, and checks that the frame stays intact and every panel field stays
// in its range.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/random_source.h"
#include "console/text_console.h"
#include "layout/screen_tiling.h"
#include "panels/panel_kinds.h"
#include "tests/support/panel_kind_print.h"
#include "tests/support/scripted_device.h"

namespace whirligo::soak {

inline const std::set<int> kFrameGlyphs = {201, 187, 200, 188, 205, 186, 196, 199, 182, 179, 209, 207, 194, 193, 197};
inline const std::array<bool, 256> kIsFrameGlyph = [] {
  std::array<bool, 256> is{};
  for (const int code : kFrameGlyphs) is[static_cast<std::size_t>(code)] = true;
  return is;
}();

class Soak {
 public:
  // The mode of `lines` rows at its own 80 x lines.
  explicit Soak(int lines) {
    StartOptions options;
    options.screenLines = lines;
    StartUp(options, state, console);
  }

  // A screen of the given size, as the device of a terminal of that size
  // would give it.
  explicit Soak(ScreenSize size) {
    device.SetScreenSize(size);
    StartUp(StartOptions{}, state, console);
  }

  // Runs passes, with a key now and then. The frame is compared after every
  // pass when `frameEvery` is 1, else after every frameEvery-th; the whole
  // screen after every layout and at intervals; the fields after each check.
  void Run(long passes, unsigned seed, long frameEvery = 1) {
    RandomSource keys(seed);
    for (long pass = 0; pass < passes; ++pass) {
      const bool layout = state.needLayout;
      const std::uint64_t k = keys.NextBits() % 4096;
      if (k == 0) device.QueueKey(" ");
      if (k == 1) device.QueueKey("\r");
      if (k == 2) device.QueueKey("a");
      RunPass(state, console);
      ASSERT_TRUE(state.running);
      if (layout || pass % 4099 == 0) {
        MapOwners();
        CheckWholeScreen();
        if (::testing::Test::HasFatalFailure()) return;
        TakeFrameSnapshot();
      } else if (pass % frameEvery == 0) {
        CheckFrameUnchanged();
      } else {
        continue;
      }
      CheckFields();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

 private:
  int Columns() const { return state.screenColumns; }

  // The clock line: 19 cells of row 1, from column 30 on 80 columns, half a
  // column further right for every column more and further left for every
  // column less (from column 10 on 40).
  bool InClockLine(int row, int column) const {
    const int first = Columns() / 2 - 10;
    return row == 1 && column >= first && column <= first + 18;
  }

  // Which panel's interior each cell lies in (0 for none), for the layout
  // of the moment.
  void MapOwners() {
    owners.assign(static_cast<std::size_t>(Columns() * state.screenLines), 0);
    for (int i = 1; i <= state.panels.panelCount; ++i) {
      const Panel& p = state.panels.panel(i);
      for (int row = p.top; row <= p.bottom; ++row) {
        for (int column = p.left; column <= p.right; ++column) owners[Offset(row, column)] = i;
      }
    }
  }

  std::size_t Offset(int row, int column) const { return static_cast<std::size_t>((row - 1) * Columns() + column - 1); }
  bool InInterior(int row, int column) const { return owners[Offset(row, column)] != 0; }

  const Panel* PanelAt(int row, int column) const {
    const int i = owners[Offset(row, column)];
    return i != 0 ? &state.panels.panel(i) : nullptr;
  }

  // Frame cells show frame glyphs in white on the background; interior cells
  // are in their panel's colour on the background. (Plain comparisons first,
  // and the assertion with its message only for a cell that fails them: the
  // largest screens have 65,025 cells to look at.)
  void CheckWholeScreen() {
    const int lines = state.screenLines;
    for (int row = 1; row <= lines; ++row) {
      for (int column = 1; column <= Columns(); ++column) {
        const Cell& cell = console.Grid().at(row, column);
        const Panel* p = PanelAt(row, column);
        const bool frame = p == nullptr && !InClockLine(row, column);
        const bool right = cell.background == state.backColour &&
                           (p != nullptr ? cell.foreground == p->colour
                                         : !frame || (kIsFrameGlyph[cell.code] && cell.foreground == 15));
        if (right) continue;
        ASSERT_EQ(cell.background, state.backColour) << row << "," << column;
        if (p != nullptr) {
          ASSERT_EQ(cell.foreground, p->colour) << row << "," << column;
        } else {
          ASSERT_TRUE(kFrameGlyphs.count(console.CharAt(row, column)))
              << row << "," << column << " shows " << console.CharAt(row, column);
          ASSERT_EQ(cell.foreground, 15) << row << "," << column;
        }
      }
    }
  }

  // The frame as runs of cells, one run per row segment outside the
  // interiors, compared after each pass in one go.
  void TakeFrameSnapshot() {
    snapshot = console.Grid();
    runs.clear();
    for (int row = 1; row <= state.screenLines; ++row) {
      int column = 1;
      while (column <= Columns()) {
        if (InInterior(row, column) || InClockLine(row, column)) {
          ++column;
          continue;
        }
        const int start = column;
        while (column <= Columns() && !InInterior(row, column) && !InClockLine(row, column)) ++column;
        runs.push_back({(row - 1) * Columns() + (start - 1), column - start});
      }
    }
  }

  void CheckFrameUnchanged() {
    for (const FrameRun& run : runs) {
      const Cell* now = console.Grid().cells.data() + run.offset;
      const Cell* then = snapshot.cells.data() + run.offset;
      for (int i = 0; i < run.length; ++i) {
        if (!(now[i] == then[i])) {
          FAIL() << "frame cell " << (run.offset + i) / Columns() + 1 << "," << (run.offset + i) % Columns() + 1
                 << " changed";
        }
      }
    }
  }

  void CheckFields() {
    const PanelTable& table = state.panels;
    const int lines = state.screenLines;
    const int columns = Columns();
    // Bands of 6 to 12 rows and the rule below, from row 2: at most
    // 1 + (lines - 9) / 7 bands and at least 1 + (lines - 9) / 13, of 1 or 2
    // panels up to 80 columns (2 to 6 panels on 25 rows, 3 to 10 on 43, 4 to
    // 12 on 50, and 2 in a band that is the only one), of as many as keep
    // every interior 38 to 78 columns wide past 80.
    const int most = MostPanels(columns, lines);
    const int least = std::max(2, (1 + (lines - 9) / 13) * FewestPanelsAcross(columns));
    ASSERT_GE(table.panelCount, least);
    ASSERT_LE(table.panelCount, most);
    const int split = columns / 2 + 1;  // 41 on 80 and 81 columns, 21 on 40 and 41
    for (int i = 1; i <= table.panelCount; ++i) {
      const Panel& p = table.panel(i);
      // (Each check names the panel: a trace per panel and pass would cost
      // more than the checks.)
      if (columns <= kColumns) {
        ASSERT_TRUE((p.left == 2 && (p.right == split - 1 || p.right == columns - 1)) ||
                    (p.left == split + 1 && p.right == columns - 1))
            << "panel " << i;
      } else {
        ASSERT_TRUE(p.left == 2 || (table.panel(i - 1).right == p.left - 2 && table.panel(i - 1).top == p.top))
            << "panel " << i;
        ASSERT_TRUE(p.Width() >= 38 && p.Width() <= 78 && p.right <= columns - 1) << "panel " << i;
      }
      ASSERT_GE(p.top, 2) << "panel " << i;
      ASSERT_LE(p.top, lines - 7) << "panel " << i;
      ASSERT_GE(p.bottom, p.top + 5) << "panel " << i;
      ASSERT_LE(p.bottom, lines - 1) << "panel " << i;
      ASSERT_TRUE(p.colour == 0 || (p.colour >= 10 && p.colour <= 15 && p.colour != 13)) << "panel " << i;
      const int kind = static_cast<int>(p.kind);
      if (p.needsFill) continue;  // refilled at the start of the next pass
      ASSERT_GE(kind, 1) << "panel " << i;
      ASSERT_LE(kind, kPanelKindCount) << "panel " << i;
      switch (p.kind) {
        case PanelKind::Bars: {
          ASSERT_TRUE(p.drift == 1 || p.drift == -1) << "panel " << i;
          const int room = p.Width() - p.labelWidth - 1;
          for (int row = p.top; row <= p.bottom; ++row) {
            ASSERT_GE(table.rowValue(i, row), 1) << "panel " << i;
            ASSERT_LE(table.rowValue(i, row), room) << "panel " << i;
          }
          break;
        }
        case PanelKind::Snake:
        case PanelKind::Bouncer: {
          ASSERT_TRUE(std::abs(p.dx) <= 1 && std::abs(p.dy) <= 1 && (p.dx != 0 || p.dy != 0)) << "panel " << i;
          std::vector<Spot> cells;
          if (p.kind == PanelKind::Snake) {
            ASSERT_TRUE(RecordIf<SnakeState>(p.state) != nullptr) << "panel " << i;
            cells.assign(RecordOf<SnakeState>(p.state).trail.begin(), RecordOf<SnakeState>(p.state).trail.end());
          } else {
            ASSERT_TRUE(RecordIf<BouncerState>(p.state) != nullptr) << "panel " << i;
            cells.push_back(RecordOf<BouncerState>(p.state).block);
          }
          for (const Spot& cell : cells) {
            ASSERT_TRUE(cell.x >= p.left && cell.x <= p.right && cell.y >= p.top && cell.y <= p.bottom)
                << "panel " << i;
          }
          break;
        }
        case PanelKind::Progress:
          ASSERT_TRUE(RecordIf<ProgressState>(p.state) != nullptr) << "panel " << i;
          break;
        default:
          break;
      }
    }
  }

  struct FrameRun {
    int offset, length;
  };

  ScriptedDevice device;
  TextConsole console{device};
  ProgramState state;
  ScreenGrid snapshot;
  std::vector<FrameRun> runs;
  std::vector<int> owners;
};

// The pass count from WHIRLIGO_SOAK_PASSES, else the fallback.
inline long Passes(long fallback) {
  const char* text = std::getenv("WHIRLIGO_SOAK_PASSES");
  return text != nullptr ? std::atol(text) : fallback;
}

}  // namespace whirligo::soak
