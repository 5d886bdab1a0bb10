// A whole-program soak over the scripted device: passes with a key now and
// then, and checks that the frame stays intact and every panel field stays
// in its range.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/random_source.h"
#include "console/scripted_device.h"
#include "console/text_console.h"

namespace whirligo::soak {

inline const std::set<int> kFrameGlyphs = {201, 187, 200, 188, 205, 186, 196, 199, 182, 179, 209, 207, 194, 193, 197};

inline bool InClockLine(int row, int column) { return row == 1 && column >= 30 && column <= 48; }

class Soak {
 public:
  explicit Soak(int lines) {
    StartOptions options;
    options.screenLines = lines;
    StartUp(options, state, console);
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
  bool InInterior(int row, int column) const {
    for (int i = 1; i <= state.panels.panelCount; ++i) {
      const Panel& p = state.panels.panel(i);
      if (row >= p.top && row <= p.bottom && column >= p.left && column <= p.right) return true;
    }
    return false;
  }

  const Panel* PanelAt(int row, int column) const {
    for (int i = 1; i <= state.panels.panelCount; ++i) {
      const Panel& p = state.panels.panel(i);
      if (row >= p.top && row <= p.bottom && column >= p.left && column <= p.right) return &p;
    }
    return nullptr;
  }

  // Frame cells show frame glyphs in white on the background; interior cells
  // are in their panel's colour on the background.
  void CheckWholeScreen() {
    const int lines = state.screenLines;
    for (int row = 1; row <= lines; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = console.Grid().at(row, column);
        ASSERT_EQ(cell.background, state.backColour) << row << "," << column;
        if (const Panel* p = PanelAt(row, column)) {
          ASSERT_EQ(cell.foreground, p->colour) << row << "," << column;
        } else if (!InClockLine(row, column)) {
          ASSERT_TRUE(kFrameGlyphs.count(console.CharAt(row, column))) << row << "," << column << " shows "
                                                                      << console.CharAt(row, column);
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
      while (column <= kColumns) {
        if (InInterior(row, column) || InClockLine(row, column)) {
          ++column;
          continue;
        }
        const int start = column;
        while (column <= kColumns && !InInterior(row, column) && !InClockLine(row, column)) ++column;
        runs.push_back({(row - 1) * kColumns + (start - 1), column - start});
      }
    }
  }

  void CheckFrameUnchanged() {
    for (const FrameRun& run : runs) {
      const Cell* now = console.Grid().cells.data() + run.offset;
      const Cell* then = snapshot.cells.data() + run.offset;
      for (int i = 0; i < run.length; ++i) {
        if (!(now[i] == then[i])) {
          FAIL() << "frame cell " << (run.offset + i) / kColumns + 1 << "," << (run.offset + i) % kColumns + 1
                 << " changed";
        }
      }
    }
  }

  void CheckFields() {
    const PanelTable& table = state.panels;
    const int lines = state.screenLines;
    const int most = lines == 25 ? 6 : lines == 43 ? 10 : 12;
    const int least = lines == 25 ? 2 : lines == 43 ? 3 : 4;
    ASSERT_GE(table.panelCount, least);
    ASSERT_LE(table.panelCount, most);
    for (int i = 1; i <= table.panelCount; ++i) {
      const Panel& p = table.panel(i);
      SCOPED_TRACE("panel " + std::to_string(i));
      ASSERT_TRUE((p.left == 2 && (p.right == 40 || p.right == 79)) || (p.left == 42 && p.right == 79));
      ASSERT_GE(p.top, 2);
      ASSERT_LE(p.top, lines - 7);
      ASSERT_GE(p.bottom, p.top + 5);
      ASSERT_LE(p.bottom, lines - 1);
      ASSERT_TRUE(p.colour == 0 || (p.colour >= 10 && p.colour <= 15 && p.colour != 13));
      const int kind = static_cast<int>(p.kind);
      if (p.needsFill) continue;  // refilled at the start of the next pass
      ASSERT_GE(kind, 1);
      ASSERT_LE(kind, 7);
      switch (p.kind) {
        case PanelKind::Bars: {
          ASSERT_TRUE(p.drift == 1 || p.drift == -1);
          const int room = p.Width() - p.labelWidth - 1;
          for (int row = p.top; row <= p.bottom; ++row) {
            ASSERT_GE(table.rowValue(i, row), 1);
            ASSERT_LE(table.rowValue(i, row), room);
          }
          break;
        }
        case PanelKind::Snake:
        case PanelKind::Bouncer: {
          ASSERT_TRUE(std::abs(p.dx) <= 1 && std::abs(p.dy) <= 1 && (p.dx != 0 || p.dy != 0));
          ASSERT_EQ(p.state.size(), p.kind == PanelKind::Snake ? 2u * kSnakeLength : 2u);
          for (std::size_t c = 0; c + 1 < p.state.size(); c += 2) {
            const int x = static_cast<unsigned char>(p.state[c]);
            const int y = static_cast<unsigned char>(p.state[c + 1]);
            ASSERT_TRUE(x >= p.left && x <= p.right && y >= p.top && y <= p.bottom);
          }
          break;
        }
        case PanelKind::Progress:
          ASSERT_EQ(p.state.size(), 9u);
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
};

// The pass count from WHIRLIGO_SOAK_PASSES, else the fallback.
inline long Passes(long fallback) {
  const char* text = std::getenv("WHIRLIGO_SOAK_PASSES");
  return text != nullptr ? std::atol(text) : fallback;
}

}  // namespace whirligo::soak
