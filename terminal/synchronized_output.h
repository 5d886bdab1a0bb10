// The marks of synchronized output (DEC private mode 2026): a terminal that
// knows them shows what stands between them at once, as one picture.
#pragma once

namespace whirligo {

inline constexpr char kBeginFrame[] = "\x1b[?2026h";
inline constexpr char kEndFrame[] = "\x1b[?2026l";

}  // namespace whirligo
