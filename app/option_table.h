// The option words in one table: a row per word with its name, its value,
// its default, its line in the help and what it does. The parser
// (app/option_words.h), the help's option lines and the defaults of
// StartOptions all come from these rows. A new option word is one row here
// and its effect where the options are used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/decimal_text.h"
#include "app/edition.h"
#include "console/cp437_text.h"
#include "console/pace.h"

namespace whirligo {

// The value readers the rows share. A decimal number is digits with at most
// one decimal point ("2", "0.5", ".5", "10."): no sign, exponent, "inf" or
// "nan". A whole number is digits alone, from 0 to 4294967295.
std::optional<double> DecimalNumber(std::string_view text);
std::optional<std::uint32_t> WholeNumber(std::string_view text);
// A window's number, decimal or "0x" and hexadecimal digits (of either
// case), from 0 to 4294967295.
std::optional<std::uint32_t> WindowNumber(std::string_view text);
// Six hexadecimal digits RRGGBB, of either case, as 0xRRGGBB.
std::optional<std::uint32_t> HexColour(std::string_view text);
// Equal but for the case of A-Z.
bool SameBlind(std::string_view a, std::string_view b);
// Where VALUE stands, case-blind, among the blank-separated WORDS (0 for
// the first); the number of words where it is none of them.
std::size_t ChoiceIndex(std::string_view value, std::string_view words);

// The palette's names, as --palette takes them, and the palette of each.
inline constexpr std::string_view kPaletteNames = "pc terminal mono green amber";
inline constexpr std::array kPalettesByName{Palette::kPc, Palette::kTerminal, Palette::kMono, Palette::kGreen,
                                            Palette::kAmber};

// Where an edition runs, as its refusals say it: "a terminal".
std::string_view EditionPlace(Edition edition);
// The words an edition's refusals and help name options in.
constexpr Wording WordingOf(Edition edition) {
  return edition == Edition::kPage ? Wording::kAddress : Wording::kCommandLine;
}

struct OptionWord {
  std::string_view name;        // "--speed": matched case-blind
  std::string_view valueName;   // "F" in the help's "--speed=F"; empty: the word takes no value
  std::string_view byDefault;   // the value when the word is not given; empty: the
                                // field keeps its "not given" state (false, none, 0)
  std::string_view help;        // the help line's text after the name column
  std::string_view wrongValue;  // why a value was refused, for the refusal line
  // Takes a good value (or, for a word without a value, the word itself)
  // into the options; false for a value that is malformed or out of bounds.
  bool (*take)(std::string_view value, StartOptions& options);
  // A word of the command tail as well (so also inside an argument, after
  // "--", and in the same words the tail has always read): the tail reads
  // it, and as an option word it is only checked to have no value.
  bool tailWord = false;
  std::string_view alias = {};     // another tail word with the same effect ("-h")
  std::string_view pageHelp = {};  // the help line's text in a page, where it
                                   // differs; empty: the same as help
  // The editions that take the word (kEveryEdition, or some joined with
  // |); every row names at least one.
  Editions editions = {};
  // The values the word takes where they are a few fixed words, separated
  // by blanks, for the shells' completions (app/shell_completions.h);
  // empty: any value its take accepts.
  std::string_view values = {};
};

// The most characters a title may hold (a screen shows fewer).
inline constexpr std::size_t kMaxTitleCharacters = 255;

inline constexpr std::array kOptionWords{
    OptionWord{.name = "--speed",
               .valueName = "F",
               .byDefault = "1",
               .help = "Pace F times the normal one, F from 0.1 to 10",
               .wrongValue = "the speed is a number from 0.1 to 10",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<double> speed = DecimalNumber(value);
  // The bounds hold for the text as written, to its last digit.
  if (!speed || !DecimalTextWithin(value, kSlowestSpeedText, kFastestSpeedText)) {
    return false;
  }
  options.speed = *speed;
  return true;
               },
               .editions = kEveryEdition},
    OptionWord{.name = "--screensaver",
               .valueName = "",
               .byDefault = "",
               .help = "Any key or the mouse exits, not only Esc",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.screensaver = true;
  return true;
               },
               .pageHelp = "Any key, a tap or the mouse exits, not only Esc",
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--exit-after",
               .valueName = "S",
               .byDefault = "",
               .help = "Exit after S seconds (a decimal number above 0)",
               .wrongValue = "the time is a number of seconds above 0",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<double> seconds = DecimalNumber(value);
  if (!seconds || !(*seconds > 0.0)) return false;
  options.exitAfter = *seconds;
  return true;
               },
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--seed",
               .valueName = "N",
               .byDefault = "",
               .help = "Seed the random source with N, from 0 to 4294967295",
               .wrongValue = "the seed is a whole number from 0 to 4294967295",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<std::uint32_t> seed = WholeNumber(value);
  if (!seed) return false;
  options.seed = *seed;
  return true;
               },
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--fit",
               .valueName = "",
               .byDefault = "",
               .help = "Screen the size of the terminal, 40x10 to 1000x400",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.fit = true;
  return true;
               },
               .pageHelp = "Screen the size of the window, 40x10 to 255x255",
               .editions = kEveryEdition},
    OptionWord{.name = "--mix",
               .valueName = "",
               .byDefault = "",
               .help = "Every refill draws its kind: Progress panels do not stay",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.mix = true;
  return true;
               },
               .editions = kEveryEdition},
    OptionWord{.name = "--palette",
               .valueName = "P",
               .byDefault = "pc",
               .help = "Colours: pc (the default), terminal, mono, green or amber",
               .wrongValue = "the palette is pc, terminal, mono, green or amber",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::size_t index = ChoiceIndex(value, kPaletteNames);
  if (index >= kPalettesByName.size()) return false;
  options.palette = kPalettesByName[index];
  return true;
               },
               .pageHelp = "Colours: pc or terminal (the default), mono, green or amber",
               .editions = kEveryEdition,
               .values = kPaletteNames},
    OptionWord{.name = "--quiet-exit",
               .valueName = "",
               .byDefault = "",
               .help = "Ends on a clean screen, without the exit lines",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.quietExit = true;
  return true;
               },
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--title",
               .valueName = "TEXT",
               .byDefault = "",
               .help = "TEXT over the frame's top line, left of the clock",
               .wrongValue = "the title is text without control characters, of at most 255 characters that code "
                             "page 437 has",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const Cp437Text title = Cp437OfUtf8(value);
  if (!title.problem.empty() || title.characters > kMaxTitleCharacters) return false;
  options.title = title.codes;
  return true;
               },
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--clock",
               .valueName = "T",
               .byDefault = "",
               .help = "The clock starts at the time T, HH:MM:SS, and counts on",
               .wrongValue = "the clock is a time of day HH:MM:SS, from 00:00:00 to 23:59:59",
               .take =
                   [](std::string_view value, StartOptions& options) {
  options.clock = TimeOfDayOf(value);
  return options.clock.has_value();
               },
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--date",
               .valueName = "D",
               .byDefault = "",
               .help = "The clock's date starts at D, MM-DD-YYYY",
               .wrongValue = "the date is a day MM-DD-YYYY from 01-01-0001 to 12-31-9999",
               .take =
                   [](std::string_view value, StartOptions& options) {
  options.date = CalendarDateOf(value);
  return options.date.has_value();
               },
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--words",
               .valueName = "FILE",
               .byDefault = "",
               .help = "Nouns, adjectives and verbs from FILE (see the man page)",
               .wrongValue = "the words are a file's name",
               .take =
                   [](std::string_view value, StartOptions& options) {
  options.wordsFile = std::string(value);
  return true;
               },
               .pageHelp = "Nouns, adjectives and verbs from FILE, on this site or data:",
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--kinds",
               .valueName = "LIST",
               .byDefault = "bars,percent,hexdump,shade,snake,bouncer,progress",
               .help = "Kinds: bars,percent,hexdump,shade,snake,bouncer,progress",
               .wrongValue = "the kinds are a comma list of bars, percent, hexdump, shade, snake, bouncer and "
                             "progress, each at most once",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<KindSet> kinds = KindSetOfList(value);
  if (!kinds) return false;
  options.kinds = *kinds;
  return true;
               },
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--scale",
               .valueName = "N",
               .byDefault = "",
               .help = "Drawn as pixels: N device pixels a font pixel, N from 1 to 16",
               .wrongValue = "the scale is a whole number from 1 to 16",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<std::uint32_t> scale = WholeNumber(value);
  if (!scale || *scale < 1 || *scale > kMaxPageScale) return false;
  options.scale = static_cast<int>(*scale);
  return true;
               },
               .pageHelp = "N device pixels a font pixel, N from 1 to 16",
               .editions = Edition::kPage | Edition::kWindow},
    OptionWord{.name = "--background",
               .valueName = "C",
               .byDefault = "000000",
               .help = "Drawn as pixels: around the screen RRGGBB or transparent",
               .wrongValue = "the background is transparent or six hexadecimal digits RRGGBB",
               .take =
                   [](std::string_view value, StartOptions& options) {
  if (SameBlind(value, "transparent")) {
    options.background = kTransparentBackground;
    return true;
  }
  const std::optional<std::uint32_t> colour = HexColour(value);
  if (!colour) return false;
  options.background = static_cast<std::int32_t>(*colour);
  return true;
               },
               .pageHelp = "Around the screen: RRGGBB or transparent",
               .editions = Edition::kPage | Edition::kWindow},
    OptionWord{.name = "--fullscreen",
               .valueName = "",
               .byDefault = "",
               .help = "In a window: the whole screen, the pointer hidden",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.fullscreen = true;
  return true;
               },
               .editions = Edition::kWindow},
    OptionWord{.name = "--root",
               .valueName = "",
               .byDefault = "",
               .help = "As a screensaver: draws in XSCREENSAVER_WINDOW or the root",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.root = true;
  return true;
               },
               .editions = Edition::kWindow},
    OptionWord{.name = "--window-id",
               .valueName = "N",
               .byDefault = "",
               .help = "As a screensaver: draws in window N (decimal or 0x hex)",
               .wrongValue = "the window is a number, decimal or 0x and hexadecimal digits",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<std::uint32_t> id = WindowNumber(value);
  if (!id || *id == 0) return false;
  options.windowId = *id;
  return true;
               },
               .editions = Edition::kWindow},
    OptionWord{.name = "--orbit-step",
               .valueName = "S",
               .byDefault = "60",
               .help = "In a window: S seconds a step of the burn-in orbit",
               .wrongValue = "the step is a number of seconds above 0",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<double> seconds = DecimalNumber(value);
  if (!seconds || !(*seconds > 0.0)) return false;
  options.orbitStep = *seconds;
  return true;
               },
               .pageHelp = "Screensaver and kiosk: S seconds a step of the burn-in orbit",
               .editions = Edition::kPage | Edition::kWindow},
    OptionWord{.name = "--rotate",
               .valueName = "D",
               .byDefault = "0",
               .help = "In a browser: the picture turned D degrees, 0, 90, 180 or 270",
               .wrongValue = "the turn is 0, 90, 180 or 270 degrees",
               .take =
                   [](std::string_view value, StartOptions& options) {
  const std::optional<std::uint32_t> degrees = WholeNumber(value);
  if (!degrees || *degrees % 90 != 0 || *degrees > 270) return false;
  options.rotate = static_cast<int>(*degrees);
  return true;
               },
               .pageHelp = "The picture turned D degrees clockwise: 0, 90, 180 or 270",
               .editions = Edition::kPage},
    OptionWord{.name = "--kiosk",
               .valueName = "",
               .byDefault = "",
               .help = "In a browser: no key or tap ends the display, no buttons",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.kiosk = true;
  return true;
               },
               .pageHelp = "No key or tap ends it, no buttons; full screen on a tap",
               .editions = Edition::kPage},
    OptionWord{.name = "--help",
               .valueName = "",
               .byDefault = "",
               .help = "Shows this screen with the option words",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.help = true;
  options.listOptions = true;
  return true;
               },
               .tailWord = true,
               .alias = "-h",
               .pageHelp = "Shows this screen with the address words",
               .editions = kEveryEditionButTheScr},
    OptionWord{.name = "--version",
               .valueName = "",
               .byDefault = "",
               .help = "Shows the version lines only",
               .wrongValue = "",
               .take =
                   [](std::string_view, StartOptions& options) {
  options.version = true;
  return true;
               },
               .tailWord = true,
               .editions = kEveryEditionButTheScr},
    };

// Whether every row names an edition that takes it.
template <std::size_t kRows>
constexpr bool EveryRowNamesAnEdition(const std::array<OptionWord, kRows>& rows) {
  for (const OptionWord& row : rows) {
    if (row.editions.Empty()) return false;
  }
  return true;
}
static_assert(EveryRowNamesAnEdition(kOptionWords), "an option word's row names no edition that takes it");

// The help's option lines of an edition: a heading, a line per row that
// the edition takes (and in a page's help one for the mode), the closing
// lines.
constexpr int OptionHelpLineCount(Edition edition) {
  int rows = 0;
  for (const OptionWord& row : kOptionWords) {
    if (row.editions.Takes(edition)) ++rows;
  }
  return edition == Edition::kPage ? 1 + 1 + rows + 3 : 1 + rows + 2;
}

// The row of an option word's name, matched case-blind; nullptr for none.
const OptionWord* FindOptionWord(std::string_view name);

// The help's option lines, in the order the help shows them: the option
// words the edition takes, on its command line or, in a page, as address
// words with the mode and the touch gestures.
std::vector<std::string> OptionHelpLines(Edition edition = Edition::kTerminal);

// An option word as the refusals and the help of the given wording name it:
// "--speed=2" or "speed=2".
std::string_view WordAsGiven(std::string_view optionWord, Wording wording);

}  // namespace whirligo
