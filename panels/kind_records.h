// The records of the kinds that keep fields of their own, held in a panel's
// KindState (layout/panel_table.h): set whole by the kind's fill, read and
// changed in place by its step.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "layout/panel_table.h"

namespace whirligo {

struct SnakeState {
  std::array<Spot, kSnakeLength> trail{};  // oldest cell first, the head last
  friend bool operator==(const SnakeState&, const SnakeState&) = default;
};
struct BouncerState {
  Spot block;
  friend bool operator==(const BouncerState&, const BouncerState&) = default;
};
struct ProgressState {
  int barColumn = 0;       // the first column of the bar
  float progress = 0.0f;   // the part done, summed in single precision
  float increment = 0.0f;  // added by every step
  friend bool operator==(const ProgressState&, const ProgressState&) = default;
};

// The kinds' records, in the order that numbers them from 1: a new record
// is added at the end (the numbers are in every panel table a seed makes).
template <typename... Records>
struct RecordList {};
using KindRecords = RecordList<SnakeState, BouncerState, ProgressState>;

// A record's number: its place in the list, counted from 1; 0 for a record
// that is not in the list once.
template <typename Record, typename... Records>
constexpr std::int16_t RecordNumberIn(RecordList<Records...> /*list*/) {
  constexpr std::array<bool, sizeof...(Records)> kSame{std::is_same_v<Record, Records>...};
  std::int16_t number = 0;
  int times = 0;
  for (std::size_t place = 0; place < kSame.size(); ++place) {
    if (!kSame[place]) continue;
    number = static_cast<std::int16_t>(place + 1);
    ++times;
  }
  return times == 1 ? number : 0;
}
template <typename... Records>
constexpr bool EveryRecordOnce(RecordList<Records...> list) {
  return ((RecordNumberIn<Records>(list) > 0) && ...);
}
static_assert(EveryRecordOnce(KindRecords{}), "a kind record is in KindRecords twice");

template <typename Record>
inline constexpr std::int16_t kRecordNumber = RecordNumberIn<Record>(KindRecords{});

// A record fits a KindState: plain bytes, no larger, aligned as its bytes
// are, with a number of its own.
template <typename Record>
concept KindRecord = std::is_trivially_copyable_v<Record> && sizeof(Record) <= KindState::kBytes &&
                     alignof(Record) <= 4 && kRecordNumber<Record> > 0;

// The state holds the record alone from now on.
template <KindRecord Record>
void SetRecord(KindState& state, const Record& record) {
  state.bytes.fill(0);
  std::memcpy(state.bytes.data(), &record, sizeof record);
  state.record = kRecordNumber<Record>;
}

// The record the state holds, or null where it holds another or none.
template <KindRecord Record>
Record* RecordIf(KindState& state) {
  if (state.record != kRecordNumber<Record>) return nullptr;
  return std::launder(reinterpret_cast<Record*>(state.bytes.data()));
}
template <KindRecord Record>
const Record* RecordIf(const KindState& state) {
  if (state.record != kRecordNumber<Record>) return nullptr;
  return std::launder(reinterpret_cast<const Record*>(state.bytes.data()));
}

// The record a step needs, which its kind's fill has set: a state without
// it is a broken invariant, not a state to go on from, and stops the
// program.
[[noreturn]] void NoKindRecord(std::int16_t wanted, std::int16_t held);
template <KindRecord Record>
Record& RecordOf(KindState& state) {
  if (Record* record = RecordIf<Record>(state)) return *record;
  NoKindRecord(kRecordNumber<Record>, state.record);
}
template <KindRecord Record>
const Record& RecordOf(const KindState& state) {
  if (const Record* record = RecordIf<Record>(state)) return *record;
  NoKindRecord(kRecordNumber<Record>, state.record);
}

}  // namespace whirligo
