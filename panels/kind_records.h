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
  static constexpr std::int16_t kRecord = 1;
  std::array<Spot, kSnakeLength> trail{};  // oldest cell first, the head last
  friend bool operator==(const SnakeState&, const SnakeState&) = default;
};
struct BouncerState {
  static constexpr std::int16_t kRecord = 2;
  Spot block;
  friend bool operator==(const BouncerState&, const BouncerState&) = default;
};
struct ProgressState {
  static constexpr std::int16_t kRecord = 3;
  int barColumn = 0;       // the first column of the bar
  float progress = 0.0f;   // the part done, summed in single precision
  float increment = 0.0f;  // added by every step
  friend bool operator==(const ProgressState&, const ProgressState&) = default;
};

// A record fits a KindState: plain bytes, no larger, aligned as its bytes
// are, with a number of its own.
template <typename Record>
concept KindRecord = std::is_trivially_copyable_v<Record> && sizeof(Record) <= KindState::kBytes &&
                     alignof(Record) <= 4 && Record::kRecord > 0;

// The state holds the record alone from now on.
template <KindRecord Record>
void SetRecord(KindState& state, const Record& record) {
  state.bytes.fill(0);
  std::memcpy(state.bytes.data(), &record, sizeof record);
  state.record = Record::kRecord;
}

// The record the state holds, or null where it holds another or none.
template <KindRecord Record>
Record* RecordIf(KindState& state) {
  if (state.record != Record::kRecord) return nullptr;
  return std::launder(reinterpret_cast<Record*>(state.bytes.data()));
}
template <KindRecord Record>
const Record* RecordIf(const KindState& state) {
  if (state.record != Record::kRecord) return nullptr;
  return std::launder(reinterpret_cast<const Record*>(state.bytes.data()));
}

// The record a step needs, which its kind's fill has set: a state without
// it is a broken invariant, not a state to go on from, and stops the
// program.
[[noreturn]] void NoKindRecord(std::int16_t wanted, std::int16_t held);
template <KindRecord Record>
Record& RecordOf(KindState& state) {
  if (Record* record = RecordIf<Record>(state)) return *record;
  NoKindRecord(Record::kRecord, state.record);
}
template <KindRecord Record>
const Record& RecordOf(const KindState& state) {
  if (const Record* record = RecordIf<Record>(state)) return *record;
  NoKindRecord(Record::kRecord, state.record);
}

}  // namespace whirligo
