#include "terminal/terminal_description.h"

#include <cstdlib>
#include <string_view>

#include "console/cp437_glyphs.h"
#include "console/escaped_text.h"
#include "terminal/terminal_glyphs.h"

// Last: the terminal description's header defines macros for capability
// names that would clash with ordinary identifiers.
#include <curses.h>
#include <term.h>

namespace whirligo {

namespace {

// A string capability, or "" when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
  return value;
}

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// Capabilities with parameters keep their own copy, read at each use.
std::string Parametrised(const std::string& capability, int a, int b = 0) {
  if (capability.empty()) return std::string();
  const char* text = tiparm(capability.c_str(), a, b);
  return text != nullptr ? text : std::string();
}

}  // namespace

bool ReadTerminalDescription(int outputFd, bool utf8, TerminalDescription* description, std::string* problem) {
  const char* name = std::getenv("TERM");
  // The name comes from outside: shown with its control characters escaped.
  const std::string type = EscapedText(name != nullptr ? name : "");
  int error = 0;
  if (setupterm(nullptr, outputFd, &error) != OK) {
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
  if (Parametrised(move, 0, 0) == "\x1b[1;1H" && Parametrised(move, 41, 216) == "\x1b[42;217H") {
    strings.moveTo = [](int row, int column) {
      return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
    };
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

  // Glyphs: Unicode under UTF-8; otherwise the terminal's line-drawing set
  // where it has the character, and ASCII stand-ins.
  const std::string lineDrawingOn = Capability("smacs");
  const std::string lineDrawingOff = Capability("rmacs");
  const std::string pairs = Capability("acsc");  // line-drawing letter, terminal's character
  const bool lineDrawing = !utf8 && !lineDrawingOn.empty() && !lineDrawingOff.empty() && !pairs.empty();
  if (lineDrawing) {
    strings.lineDrawingOn = lineDrawingOn;
    strings.lineDrawingOff = lineDrawingOff;
  }
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    description->glyphs.lineDrawing[code] = false;
    if (utf8) {
      description->glyphs.text[code] = std::string(Cp437Utf8(c));
      continue;
    }
    description->glyphs.text[code] = std::string(1, Cp437Ascii(c));
    const char letter = Cp437LineDrawing(c);
    if (!lineDrawing || letter == '\0') continue;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      if (pairs[i] == letter) {
        description->glyphs.text[code] = std::string(1, pairs[i + 1]);
        description->glyphs.lineDrawing[code] = true;
        break;
      }
    }
  }

  for (const char* key : {"kf1", "kf2", "kf3", "kf4", "kf5", "kf6", "kf7", "kf8", "kf9", "kf10", "kf11", "kf12",
                          "kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend", "kpp", "knp", "kich1", "kdch1",
                          "kcbt", "kent"}) {
    const std::string bytes = Capability(key);
    if (!bytes.empty()) description->keys.push_back({bytes, KeyOfCapability(key)});
  }

  const std::string keypadOn = Capability("smkx");
  const std::string keypadOff = Capability("rmkx");
  const std::string cursorOff = Capability("civis");
  const std::string cursorOn = Capability("cnorm");
  description->enter = Capability("smcup") + cursorOff + keypadOn;
  description->leave = strings.attributesOff + strings.lineDrawingOff + keypadOff + cursorOn + Capability("rmcup");
  return true;
}

}  // namespace whirligo
