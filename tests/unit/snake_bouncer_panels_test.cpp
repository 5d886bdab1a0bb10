#include "panels/snake_bouncer_panels.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "panel_fixture.h"
#include "panels/panel_filling.h"

namespace whirligo {
namespace {

class SnakeBouncerTest : public PanelFixture {
 protected:
  SnakeBouncerTest() : panel(AddPanel(2, 79, 2, 7)) {}

  // DrawDirection's two draws for (dx, dy).
  void QueueDirection(int dx, int dy) { Queue({DrawFor(3, dx + 2), DrawFor(3, dy + 2)}); }

  int BlocksInInterior() const {
    int blocks = 0;
    for (int row = panel.top; row <= panel.bottom; ++row)
      for (int column = panel.left; column <= panel.right; ++column)
        blocks += console.CharAt(row, column) == kBlockChar;
    return blocks;
  }

  static Spot Cell(int column, int row) {
    return Spot{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
  }

  // The cells the panel keeps: a Snake's trail, a Bouncer's one cell.
  std::vector<Spot> Cells() const {
    if (const auto* snake = RecordIf<SnakeState>(panel.state)) return {snake->trail.begin(), snake->trail.end()};
    if (const auto* bouncer = RecordIf<BouncerState>(panel.state)) return {bouncer->block};
    return {};
  }

  void Fill(PanelKind kind) {
    if (kind == PanelKind::Snake) {
      FillSnake(state, console, 1, 78);
    } else {
      FillBouncer(state, console, 1, 78);
    }
  }
  void Step(PanelKind kind) {
    if (kind == PanelKind::Snake) {
      StepSnake(state, console, 1, 78);
    } else {
      StepBouncer(state, console, 1, 78);
    }
  }

  Panel& panel;
};

TEST_F(SnakeBouncerTest, DrawDirectionMapsEachDrawPairAndRedrawsTheStandstill) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      QueueDirection(dx, dy);
      if (dx == 0 && dy == 0) QueueDirection(1, -1);
      const Direction direction = DrawDirection(console);
      EXPECT_EQ(device.PendingDraws(), 0u);
      EXPECT_EQ(direction.dx, dx == 0 && dy == 0 ? 1 : dx);
      EXPECT_EQ(direction.dy, dx == 0 && dy == 0 ? -1 : dy);
    }
  }
}

TEST_F(SnakeBouncerTest, FillsFoldIntoTheTopLeftCellAndShowNothing) {
  struct Case {
    int r;
    PanelKind kind;
    int cells;
  };
  for (const Case c : {Case{1, PanelKind::Snake, kSnakeLength}, Case{6, PanelKind::Bouncer, 1}}) {
    panel.needsFill = true;
    QueueInt(100, c.r);
    QueueDirection(0, 0);
    QueueDirection(-1, 1);
    FillPendingPanels(state, console);
    EXPECT_EQ(device.PendingDraws(), 0u);
    EXPECT_EQ(panel.kind, c.kind);
    const std::vector<Spot> folded(static_cast<std::size_t>(c.cells), Cell(2, 2));
    EXPECT_EQ(Cells(), folded);
    EXPECT_EQ(panel.dx, -1);
    EXPECT_EQ(panel.dy, 1);
    EXPECT_EQ(BlocksInInterior(), 0);
  }
}

// From (left, top) only (+1, 0), (0, +1) and (+1, +1) lead inside; any other
// direction is replaced, and each replacement is stored at once.
TEST_F(SnakeBouncerTest, FirstMoveFromTheCornerKeepsOrRedrawsTheDirection) {
  struct Case {
    const char* name;
    int dx, dy;
    std::vector<std::pair<int, int>> redraws;
    int column, row;
  };
  const Case cases[] = {
      {"right", 1, 0, {}, 3, 2},
      {"down", 0, 1, {}, 2, 3},
      {"diagonal", 1, 1, {}, 3, 3},
      {"left, then up, then down-right", -1, 0, {{0, -1}, {1, 1}}, 3, 3},
      {"up-right, then right", 1, -1, {{1, 0}}, 3, 2},
      {"down-left, then up-left, then down", -1, 1, {{-1, -1}, {0, 1}}, 2, 3},
  };
  for (PanelKind kind : {PanelKind::Snake, PanelKind::Bouncer}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      console.ClearScreen();
      QueueDirection(c.dx, c.dy);
      Fill(kind);
      for (const auto& [dx, dy] : c.redraws) QueueDirection(dx, dy);
      Step(kind);
      EXPECT_EQ(device.PendingDraws(), 0u);
      EXPECT_EQ(console.CharAt(c.row, c.column), kBlockChar);
      EXPECT_EQ(BlocksInInterior(), 1);
      EXPECT_EQ(panel.dx, c.column - 2);
      EXPECT_EQ(panel.dy, c.row - 2);
      EXPECT_EQ(Cells().back(), Cell(c.column, c.row));
    }
  }
}

TEST_F(SnakeBouncerTest, BouncerRunsAlongTheBottomRowAndTurnsAtTheEdge) {
  panel.kind = PanelKind::Bouncer;
  SetRecord(panel.state, BouncerState{Cell(77, 7)});
  panel.dx = 1;
  panel.dy = 0;
  Step(PanelKind::Bouncer);
  Step(PanelKind::Bouncer);
  EXPECT_EQ(Cells(), std::vector<Spot>{Cell(79, 7)});
  EXPECT_EQ(console.CharAt(7, 79), kBlockChar);
  EXPECT_EQ(BlocksInInterior(), 1);
  QueueDirection(1, 1);
  QueueDirection(0, 1);
  QueueDirection(-1, -1);
  Step(PanelKind::Bouncer);
  EXPECT_EQ(device.PendingDraws(), 0u);
  EXPECT_EQ(Cells(), std::vector<Spot>{Cell(78, 6)});
  EXPECT_EQ(panel.dx, -1);
  EXPECT_EQ(panel.dy, -1);
  EXPECT_EQ(console.CharAt(6, 78), kBlockChar);
  EXPECT_EQ(BlocksInInterior(), 1);
}

TEST_F(SnakeBouncerTest, SnakeGrowsToThirtyBlocksThenDragsItsTrail) {
  QueueDirection(1, 0);
  Fill(PanelKind::Snake);
  for (int k = 1; k <= 45; ++k) {
    Step(PanelKind::Snake);
    const int blocks = std::min(k, kSnakeLength);
    ASSERT_EQ(BlocksInInterior(), blocks) << k;
    const int head = 2 + k;
    EXPECT_EQ(Text(2, head - blocks + 1, head), std::string(blocks, static_cast<char>(kBlockChar)));
    EXPECT_EQ(Cells().size(), static_cast<std::size_t>(kSnakeLength));
    EXPECT_EQ(Cells().back(), Cell(head, 2));
    EXPECT_EQ(Cells().front(), Cell(k < kSnakeLength ? 2 : head - kSnakeLength + 1, 2));
  }
}

TEST_F(SnakeBouncerTest, HeadLandingOnTheTailCellShowsTheBlock) {
  panel.kind = PanelKind::Snake;
  SnakeState snake;
  snake.trail.fill(Cell(2, 2));
  snake.trail.front() = Cell(3, 2);
  SetRecord(panel.state, snake);
  panel.dx = 1;
  panel.dy = 0;
  console.MoveTo(2, 3);
  console.WriteChar(kBlockChar);
  Step(PanelKind::Snake);
  EXPECT_EQ(console.CharAt(2, 3), kBlockChar);
  EXPECT_EQ(Cells().front(), Cell(2, 2));
  EXPECT_EQ(Cells().back(), Cell(3, 2));
}

}  // namespace
}  // namespace whirligo
