#include "terminal/pc_keys.h"

#include <array>
#include <cstddef>

#include "console/key_table.h"

namespace whirligo {

namespace {

using Capabilities = std::array<KeyCapability, kKeyTable.size()>;
constexpr Capabilities CapabilitiesOfTable() {
  Capabilities capabilities{};
  for (std::size_t i = 0; i < kKeyTable.size(); ++i) capabilities[i] = {kKeyTable[i].capability, kKeyTable[i].key};
  return capabilities;
}

constexpr std::size_t SequenceCount() {
  std::size_t count = 0;
  for (const PcKey& row : kKeyTable) {
    for (std::size_t i = 0; i < row.sequences.size(); ++i) count += row.sequences[i].empty() ? 0 : 1;
  }
  return count;
}

using Sequences = std::array<StandardSequence, SequenceCount()>;
constexpr Sequences SequencesOfTable() {
  Sequences sequences{};
  std::size_t next = 0;
  for (const PcKey& row : kKeyTable) {
    for (std::size_t i = 0; i < row.sequences.size(); ++i) {
      if (!row.sequences[i].empty()) sequences[next++] = {row.sequences[i], row.key};
    }
  }
  return sequences;
}

constexpr Capabilities kCapabilities = CapabilitiesOfTable();
constexpr Sequences kSequences = SequencesOfTable();

}  // namespace

std::span<const KeyCapability> KeyCapabilities() { return kCapabilities; }
std::span<const StandardSequence> StandardSequences() { return kSequences; }

}  // namespace whirligo
