// The editions of the program, and sets of them.
#pragma once

#include <array>

namespace whirligo {

// The editions of the program. Each row of the table names the editions
// that take its word; the others refuse it on their command line (or in
// their address) and pass over it in WHIRLIGO_OPTIONS, which every edition
// reads.
enum class Edition : unsigned {
  kTerminal = 1u << 0,        // whirligo, in a terminal
  kWindowsConsole = 1u << 1,  // whirligo.exe, in the Windows console
  kPage = 1u << 2,            // the page, in a browser
  kWindow = 1u << 3,          // the window edition, in a window of its own
  kScr = 1u << 4,             // whirligo.scr, the Windows screensaver
};
inline constexpr std::array kEditions{Edition::kTerminal, Edition::kWindowsConsole, Edition::kPage, Edition::kWindow,
                                      Edition::kScr};

// A set of editions: `Edition::kPage | Edition::kWindow`, or kEveryEdition.
struct Editions {
  unsigned bits = 0;
  constexpr Editions() = default;
  constexpr Editions(Edition edition) : bits(static_cast<unsigned>(edition)) {}  // NOLINT(google-explicit-constructor)
  constexpr bool Takes(Edition edition) const { return (bits & static_cast<unsigned>(edition)) != 0; }
  constexpr bool Empty() const { return bits == 0; }
  friend constexpr Editions operator|(Editions a, Editions b) {
    Editions both;
    both.bits = a.bits | b.bits;
    return both;
  }
};
constexpr Editions operator|(Edition a, Edition b) { return Editions(a) | Editions(b); }
inline constexpr Editions kEveryEditionButTheScr =
    Edition::kTerminal | Edition::kWindowsConsole | Edition::kPage | Edition::kWindow;
inline constexpr Editions kEveryEdition = kEveryEditionButTheScr | Edition::kScr;

}  // namespace whirligo
