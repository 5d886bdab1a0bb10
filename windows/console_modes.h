// The modes of the Windows console's input and output that the display
// sets, and what it puts back. The flag values are the console's own
// (wincon.h), kept here so that the choices are plain code on any system.
#pragma once

#include <cstdint>

namespace whirligo {

// Input mode flags.
inline constexpr std::uint32_t kProcessedInput = 0x0001;  // Ctrl-C reaches the control handler
inline constexpr std::uint32_t kLineInput = 0x0002;
inline constexpr std::uint32_t kEchoInput = 0x0004;
inline constexpr std::uint32_t kWindowInput = 0x0008;  // size changes come as records
inline constexpr std::uint32_t kMouseInput = 0x0010;
inline constexpr std::uint32_t kInsertMode = 0x0020;
inline constexpr std::uint32_t kQuickEditMode = 0x0040;
inline constexpr std::uint32_t kExtendedFlags = 0x0080;  // needed to change the two above
inline constexpr std::uint32_t kVirtualTerminalInput = 0x0200;

// Output mode flags.
inline constexpr std::uint32_t kProcessedOutput = 0x0001;
inline constexpr std::uint32_t kWrapAtEolOutput = 0x0002;
inline constexpr std::uint32_t kVirtualTerminalProcessing = 0x0004;

// The input mode while the display runs: key, size and mouse records, Ctrl-C
// as a control event, no line editing or echo, and Quick Edit off (a click
// would otherwise start a selection that holds the program's output).
constexpr std::uint32_t DisplayInputMode() { return kExtendedFlags | kProcessedInput | kWindowInput | kMouseInput; }

// The user's input mode as it is set again: the console reports Quick Edit
// and insert mode without the extended flag that setting them needs, so the
// flag is added where either was on.
constexpr std::uint32_t RestoredInputMode(std::uint32_t saved) {
  if ((saved & (kQuickEditMode | kInsertMode)) != 0) saved |= kExtendedFlags;
  return saved;
}

// The output mode that takes escape sequences: the user's with processed
// output and virtual-terminal processing (whose wrap at the last column
// waits for the next character, as a terminal's does).
constexpr std::uint32_t VirtualTerminalOutputMode(std::uint32_t saved) {
  return saved | kProcessedOutput | kVirtualTerminalProcessing;
}

}  // namespace whirligo
