// The one record of the current screen layout that all panel work shares.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/screen_grid.h"

namespace whirligo {

// The slots a screen of 80 columns and 25, 43 or 50 rows may use (it makes
// at most 12 panels).
inline constexpr int kMaxPanels = 20;
// The slots of the table: the most panels of the largest fitted screen,
// 1000 x 400 (56 bands of 25 panels; layout/screen_tiling.h holds the rule).
inline constexpr int kMaxFittedPanels = 1400;
// rowValue is addressed by the screen row itself.
inline constexpr int kMaxRows = kMaxScreenRows;

// None is the kind of a panel that has had no fill yet. Every kind from
// Bars up to End has one row in the kind registry (panels/panel_kinds.h),
// which fails to compile while one is missing: a new kind goes before End.
enum class PanelKind : std::int16_t {
  None = 0,
  Bars = 1,
  Percent = 2,
  HexDump = 3,
  Shade = 4,
  Snake = 5,
  Bouncer = 6,
  Progress = 7,
  End,  // one past the last kind, not a kind
};

inline constexpr int kSnakeLength = 30;

// A cell of a panel's interior as (x, y) = (column, row).
struct Spot {
  std::int16_t x = 0;
  std::int16_t y = 0;

  friend bool operator==(const Spot&, const Spot&) = default;
};

// The fields that only one kind keeps: that kind's record
// (panels/kind_records.h). The table holds it as bytes with the number of
// the record they are, so it knows no kind; record 0, no record, until a
// fill of such a kind sets it.
struct KindState {
  static constexpr std::size_t kBytes = 4 * kSnakeLength;  // the largest record, a Snake's trail
  std::int16_t record = 0;
  alignas(4) std::array<unsigned char, kBytes> bytes{};

  friend bool operator==(const KindState&, const KindState&) = default;
};

struct Panel {
  // Set by the layout: the interior (inclusive, screen rows and columns)
  // and the colour.
  std::int16_t left = 0;
  std::int16_t right = 0;
  std::int16_t top = 0;
  std::int16_t bottom = 0;
  std::int16_t colour = 0;  // foreground of everything inside the interior
  // Set by the layout, the keys and a completed Progress panel; cleared by
  // the fill pass.
  bool needsFill = false;
  // Set by the fill pass alone; kept over new layouts.
  PanelKind kind = PanelKind::None;

  // The fields of the kinds that keep any, each set by its kinds' fill
  // before their step reads it; another kind leaves them as they were.
  //
  // Bars: the direction, +1 or -1, in which the next step moves a bar.
  std::int16_t drift = 0;
  // Bars and Percent: the length of the longest label of the last fill.
  std::int16_t labelWidth = 0;
  // Snake and Bouncer: the column and row step of the next move, -1, 0 or
  // +1, never both 0 once filled.
  std::int16_t dx = 0;
  std::int16_t dy = 0;
  // Snake, Bouncer and Progress: their record (SnakeState, BouncerState,
  // ProgressState, panels/kind_records.h).
  KindState state;

  int Width() const { return right - left + 1; }
};

struct PanelTable {
  std::int16_t panelCount = 0;

  // Panels and rows are numbered from 1; rowValue is addressed by the
  // absolute screen row.
  Panel& panel(int p) { return slots[p - 1]; }
  const Panel& panel(int p) const { return slots[p - 1]; }
  std::int16_t& rowValue(int p, int row) { return rowValues[p - 1][row - 1]; }
  std::int16_t rowValue(int p, int row) const { return rowValues[p - 1][row - 1]; }

  // On the heap (1.3 MB in all), so that the program's state is small
  // wherever it stands.
  std::vector<Panel> slots = std::vector<Panel>(kMaxFittedPanels);
  std::vector<std::array<std::int16_t, kMaxRows>> rowValues =
      std::vector<std::array<std::int16_t, kMaxRows>>(kMaxFittedPanels);
};

}  // namespace whirligo
