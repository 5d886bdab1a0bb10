#include "terminal/terminal_description.h"

#ifdef __linux__
#include <linux/kd.h>
#include <sys/ioctl.h>
#endif

#include <cstdlib>
#include <string_view>

#include "console/cp437_glyphs.h"
#include "console/escaped_text.h"
#include "terminal/pc_keys.h"
#include "terminal/terminal_glyphs.h"
#include "terminal/terminfo_padding.h"
#include "terminal/terminfo_search.h"

// Last: the terminal description's header defines macros for capability
// names that would clash with ordinary identifiers.
#include <curses.h>
#include <term.h>

namespace whirligo {

namespace {

// A string capability without its delays, or "" when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
  return WithoutPadding(value);
}

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// Capabilities with parameters keep their own copy, read at each use; the
// result without its delays.
std::string Parametrised(const std::string& capability, int a, int b = 0) {
  if (capability.empty()) return std::string();
  const char* text = tiparm(capability.c_str(), a, b);
  return text != nullptr ? WithoutPadding(text) : std::string();
}

// The letters of the VT100's line-drawing set, which every terminal that
// takes DEC's line drawing has: the rules and corners, and the board (a).
// Entries for a terminal running inside another (screen, tmux) name more
// (the solid block 0, the board h), which the terminal outside may not have.
constexpr std::string_view kVt100Letters = "jklmnqtuvwxa";

// How the terminal's line-drawing set is used for the glyphs.
struct LineDrawing {
  bool on = false;            // the set is there, and glyphs are not Unicode
  bool vt100Only = false;     // only kVt100Letters of it
  bool reverseBlock = false;  // the solid block as a space in reverse video
  std::string pairs;          // acsc: line-drawing letter, terminal's character
};

// The line-drawing character of a code, or "" where the set has none.
std::string LineDrawingCharacter(unsigned char code, const LineDrawing& set) {
  const char letter = Cp437LineDrawing(code);
  if (letter == '\0' || (set.vt100Only && kVt100Letters.find(letter) == std::string_view::npos)) return {};
  for (std::size_t i = 0; i + 1 < set.pairs.size(); i += 2) {
    if (set.pairs[i] == letter) return std::string(1, set.pairs[i + 1]);
  }
  return {};
}

// The glyphs of every code: Unicode, or the line-drawing set's character
// where it has one, and ASCII.
GlyphTable Glyphs(bool unicode, const LineDrawing& set) {
  constexpr unsigned char kSolidBlock = 219;
  GlyphTable glyphs;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    if (unicode) {
      glyphs.text[code] = std::string(Cp437Utf8(c));
      continue;
    }
    glyphs.text[code] = std::string(1, Cp437Ascii(c));
    if (!set.on) continue;
    if (c == kSolidBlock && set.vt100Only && set.reverseBlock) {
      glyphs.text[code] = " ";
      glyphs.reverse[code] = true;
      continue;
    }
    if (std::string character = LineDrawingCharacter(c, set); !character.empty()) {
      glyphs.text[code] = std::move(character);
      glyphs.lineDrawing[code] = true;
    }
  }
  return glyphs;
}

// Whether the terminal is a Linux virtual console, whose font has every
// glyph its entry's line-drawing set names.
bool VirtualConsole(int fd) {
#ifdef __linux__
  char type = 0;
  return ioctl(fd, KDGKBTYPE, &type) == 0;
#else
  (void)fd;
  return false;
#endif
}

}  // namespace

bool ReadTerminalDescription(int outputFd, bool utf8, TerminalDescription* description, std::string* problem) {
  const char* name = std::getenv("TERM");
  // The name comes from outside: shown with its control characters escaped.
  const std::string type = EscapedText(name != nullptr ? name : "");
  int error = 0;
  if (!LoadTerminalDescription(outputFd, &error)) {
    *problem = "cannot use the terminal type \"" + type + "\"";
    return false;
  }
  const std::string move = Capability("cup");
  if (move.empty()) {
    *problem = "the terminal type \"" + type + "\" cannot place the cursor";
    del_curterm(cur_term);
    return false;
  }

  TerminalStrings& strings = description->strings;
  // The common form of cursor addressing is formatted directly: it is the
  // most frequent control string of a frame.
  description->ansi = Parametrised(move, 0, 0) == "\x1b[1;1H" && Parametrised(move, 41, 216) == "\x1b[42;217H";
  if (description->ansi) {
    strings.moveTo = [](int row, int column) {
      std::string text;
      AppendAnsiMove(text, row, column);
      return text;
    };
    strings.ansiMoves = true;
  } else {
    strings.moveTo = [move](int row, int column) { return Parametrised(move, row, column); };
  }
  strings.clear = Capability("clear");
  strings.attributesOff = Capability("sgr0");
  strings.bold = Capability("bold");
  const std::string setForeground = Capability("setaf");
  const std::string setBackground = Capability("setab");
  const int colourCount = tigetnum(const_cast<char*>("colors"));
  description->colours = setForeground.empty() || setBackground.empty() ? 0 : colourCount;
  strings.foreground = [setForeground](int colour) { return Parametrised(setForeground, colour); };
  strings.background = [setBackground](int colour) { return Parametrised(setBackground, colour); };
  strings.lastCellScrolls = Flag("am") && !Flag("xenl");
  description->directColour = Flag("RGB") || Flag("Tc");
  strings.insertCharacter = Capability("ich1");
  if (strings.insertCharacter.empty()) strings.insertCharacter = Parametrised(Capability("ich"), 1);
  strings.insertModeOn = Capability("smir");
  strings.insertModeOff = Capability("rmir");

  // Glyphs: Unicode under UTF-8; otherwise the terminal's line-drawing set
  // where it has the character, and ASCII stand-ins.
  const std::string lineDrawingOn = Capability("smacs");
  const std::string lineDrawingOff = Capability("rmacs");
  strings.reverse = Capability("rev");
  LineDrawing set;
  set.pairs = Capability("acsc");
  const bool lineDrawing = !lineDrawingOn.empty() && !lineDrawingOff.empty() && !set.pairs.empty();
  if (lineDrawing && !utf8) {
    strings.lineDrawingOn = lineDrawingOn;
    strings.lineDrawingOff = lineDrawingOff;
  }
  set.on = lineDrawing && !utf8;
  set.vt100Only = !VirtualConsole(outputFd);
  set.reverseBlock = !strings.reverse.empty();
  description->glyphs = Glyphs(utf8, set);
  description->asciiGlyphs = Glyphs(false, LineDrawing{});

  for (const KeyCapability& key : KeyCapabilities()) {
    const std::string bytes = Capability(std::string(key.name).c_str());
    if (!bytes.empty()) description->keys.push_back({bytes, KeyText(key.key)});
  }

  const std::string keypadOn = Capability("smkx");
  const std::string keypadOff = Capability("rmkx");
  const std::string cursorOff = Capability("civis");
  const std::string cursorOn = Capability("cnorm");
  const std::string screenOn = Capability("smcup");
  const std::string screenOff = Capability("rmcup");
  description->clearToLineEnd = Capability("el");
  description->enter = screenOn + Capability("enacs") + cursorOff + keypadOn;
  // Leaving clears the screen before it leaves the alternate screen: where
  // that screen is off although the entry names it (GNU screen's default
  // `altscreen off`, xterm's titeInhibit, tmux's `alternate-screen off`) or
  // the entry has none, the frame would otherwise stay, with the exit lines
  // over it. On a working alternate screen nobody sees the clear.
  const std::string clearScreen = !strings.clear.empty() ? strings.clear : strings.moveTo(0, 0) + Capability("ed");
  description->leave = strings.attributesOff + strings.lineDrawingOff + keypadOff + cursorOn + clearScreen + screenOff;
  return true;
}

}  // namespace whirligo
