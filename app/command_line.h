// The command tail and the options found in it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/edition.h"
#include "console/clock_setting.h"
#include "console/palette_choice.h"
#include "panels/kind_set.h"

namespace whirligo {

// The arguments joined by single blanks, leading blanks removed, a-z made
// capitals.
std::string CommandTail(int argc, const char* const* argv);
// The same of words already taken from the arguments.
std::string CommandTail(const std::vector<std::string_view>& words);
// The words after the program's name.
std::vector<std::string_view> ArgumentWords(int argc, const char* const* argv);

// Whose words the options were given in: the command line's option words
// ("--speed=2") or the parameters of a page's address ("speed=2").
// Refusals and the help's option lines name the words as they were given.
enum class Wording { kCommandLine, kAddress };

// Every field starts "not given" (false, none, 0); the constructor gives
// the option words that have a default their default, from their rows in
// app/option_table.h.
struct StartOptions {
  StartOptions();

  int screenLines = 25;      // "43" anywhere, else "50" anywhere, else 25
  bool help = false;         // "?" anywhere, or the word -h or --help
  bool listOptions = false;  // -h or --help: the help lists the option words too
  bool version = false;      // the word --version

  // From the option words (app/option_table.h).
  double speed = 0.0;                 // times the normal pace
  bool screensaver = false;           // any key ends the program as Esc does
  double exitAfter = 0.0;             // seconds until the program ends as Esc does; 0: never
  std::optional<std::uint32_t> seed;  // else the seconds since midnight
  bool fit = false;                   // the screen takes the terminal's size
  Palette palette = Palette::kPc;
  KindSet kinds = 0;                 // the kinds the panels show
  bool quietExit = false;            // the program ends without the exit lines
  bool mix = false;                  // every refill draws its kind, Progress panels' too
  std::string title;                 // in the grid's codes: over the frame's top row
  std::optional<TimeOfDay> clock;    // the clock's time at start-up, else the local time
  std::optional<CalendarDate> date;  // the clock's date at start-up, else today's
  std::string wordsFile;             // the words file as named, else the built-in lists
  std::string wordData;              // its word data, checked, in the grid's codes

  Wording wording = Wording::kCommandLine;
  Edition edition = Edition::kTerminal;  // whose command line or address they came from
  // The browser edition's alone: device pixels a font pixel (0: chosen for
  // the window), and the page around the screen, 0xRRGGBB or transparent.
  int scale = 0;
  std::int32_t background = 0;

  // The window edition's alone: the whole screen, the pointer hidden; as a
  // screensaver hack, the window drawn in (the root window or the one
  // XSCREENSAVER_WINDOW names, or the given one); seconds a step of the
  // picture's burn-in orbit.
  bool fullscreen = false;
  bool root = false;
  std::optional<std::uint32_t> windowId;
  double orbitStep = 0.0;
  // And the page's kiosk controls: the picture turned by 0, 90, 180 or 270
  // degrees clockwise, and a kiosk's display, which no key or tap ends.
  int rotate = 0;
  bool kiosk = false;
};

inline constexpr int kMaxPageScale = 16;
inline constexpr std::int32_t kTransparentBackground = -1;

// The marks the tail is searched for: 43 rows, else 50 rows, and the help.
inline constexpr std::array<std::string_view, 3> kTailMarks{"43", "50", "?"};

// The options of a command tail as CommandTail gives it: the substring
// search for "43", "50" and "?", and the tail words of the option table
// (-H, --HELP and --VERSION); help outweighs the version.
StartOptions ParseCommandTail(std::string_view tail);

}  // namespace whirligo
