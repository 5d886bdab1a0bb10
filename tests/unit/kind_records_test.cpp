// A panel's kind record as the kinds keep it: the record set last is the
// one held, whole and alone, whatever an earlier kind of the slot left.
#include "panels/kind_records.h"

#include <gtest/gtest.h>

#include <utility>

namespace whirligo {
namespace {

TEST(KindRecordsTest, TheRecordSetLastIsHeldAlone) {
  KindState state;
  EXPECT_EQ(RecordIf<SnakeState>(state), nullptr);
  SnakeState snake;
  snake.trail.fill(Spot{70, 20});
  snake.trail.back() = Spot{71, 21};
  SetRecord(state, snake);
  ASSERT_NE(RecordIf<SnakeState>(state), nullptr);
  EXPECT_EQ(*RecordIf<SnakeState>(state), snake);
  EXPECT_EQ(RecordIf<BouncerState>(state), nullptr);
  EXPECT_EQ(RecordIf<ProgressState>(state), nullptr);

  // A later kind's record leaves nothing of the Snake's trail: the slot
  // equals one that only ever held the Bouncer.
  SetRecord(state, BouncerState{Spot{3, 4}});
  KindState fresh;
  SetRecord(fresh, BouncerState{Spot{3, 4}});
  EXPECT_EQ(state, fresh);
  EXPECT_EQ(RecordIf<SnakeState>(state), nullptr);

  // Changed in place, as a step does.
  RecordOf<BouncerState>(state).block.x = 9;
  EXPECT_EQ(RecordOf<BouncerState>(std::as_const(state)).block, (Spot{9, 4}));
}

// The records are numbered by their place in KindRecords, from 1, so no two
// share a number; a record listed twice has none, and fails the build
// where it is used (and KindRecords' own check fails it at once).
TEST(KindRecordsTest, NumbersComeFromTheListAndNeverRepeat) {
  static_assert(kRecordNumber<SnakeState> == 1 && kRecordNumber<BouncerState> == 2 &&
                kRecordNumber<ProgressState> == 3);
  struct Other {};
  static_assert(RecordNumberIn<Other>(KindRecords{}) == 0);
  using Twice = RecordList<SnakeState, BouncerState, SnakeState>;
  static_assert(RecordNumberIn<SnakeState>(Twice{}) == 0 && RecordNumberIn<BouncerState>(Twice{}) == 2);
  static_assert(!EveryRecordOnce(Twice{}));
  static_assert(EveryRecordOnce(KindRecords{}));
  SUCCEED();
}

TEST(KindRecordsTest, AStepWithoutItsRecordStopsTheProgram) {
  KindState state;
  SetRecord(state, ProgressState{10, 0.5f, 0.25f});
  EXPECT_DEATH(RecordOf<SnakeState>(state), "needs kind record 1, and the panel holds 3");
}

}  // namespace
}  // namespace whirligo
