// How the 16 PC text colours (foregrounds 0-15, backgrounds 0-7) are shown
// on a terminal, for whatever number of colours it offers.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/palette_choice.h"
#include "console/pc_palette.h"

namespace whirligo {

// The ANSI colour of a PC colour 0-7 (PC 1 blue is ANSI 4, 3 cyan 6, 4 red 1,
// 6 brown 3; 0, 2, 5 and 7 are the same).
constexpr int AnsiColour(int pc) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pc & 7];
}

enum class ColourDepth {
  kNone,  // no colours: text only, bright foregrounds bold
  k8,     // 8 colours; bright foregrounds bold
  k16,    // 16 colours: bright foregrounds are ANSI 8-15
  k256,   // 256 colours or more, or direct colour: the plan's own colours
};

constexpr ColourDepth DepthOf(int colours) {
  if (colours >= 256) return ColourDepth::k256;
  if (colours >= 16) return ColourDepth::k16;
  if (colours >= 8) return ColourDepth::k8;
  return ColourDepth::kNone;
}

// A colour as a terminal is asked for it: the terminal's own default, a
// number of its palette, or a direct RGB value. A number converts to a
// colour of that number, and a number below 0 to the default, so palette
// numbers read as themselves (Pen{4, 1, false}).
class TerminalColour {
 public:
  enum class Kind : std::uint8_t { kDefault, kIndex, kDirect };

  constexpr TerminalColour() = default;
  constexpr TerminalColour(int index)
      : kind_(index < 0 ? Kind::kDefault : Kind::kIndex), index_(index < 0 ? 0 : index) {}
  static constexpr TerminalColour Direct(Rgb rgb) {
    TerminalColour colour;
    colour.kind_ = Kind::kDirect;
    colour.rgb_ = rgb;
    return colour;
  }

  constexpr Kind kind() const { return kind_; }
  constexpr bool IsSet() const { return kind_ != Kind::kDefault; }
  constexpr int index() const { return index_; }  // of a kIndex colour
  constexpr Rgb rgb() const { return rgb_; }      // of a kDirect colour

  friend constexpr bool operator==(const TerminalColour&, const TerminalColour&) = default;
  friend constexpr auto operator<=>(const TerminalColour&, const TerminalColour&) = default;

 private:
  Kind kind_ = Kind::kDefault;
  int index_ = 0;
  Rgb rgb_{};
};

// What a terminal is asked for: its colours (the default where unset) and
// whether the text is bold.
struct Pen {
  TerminalColour foreground;
  TerminalColour background;
  bool bold = false;
  bool reverse = false;  // reverse video: a space shows as a block of the foreground

  friend bool operator==(const Pen&, const Pen&) = default;
};

// The control sequence of a direct colour (ISO 8613-6 as terminals take it:
// 38;2;r;g;b for the foreground, 48;2;r;g;b for the background).
inline std::string DirectColourText(bool foreground, Rgb rgb) {
  return std::string(foreground ? "\x1b[38;2;" : "\x1b[48;2;") + std::to_string(rgb.red) + ';' +
         std::to_string(rgb.green) + ';' + std::to_string(rgb.blue) + 'm';
}

// Whether a terminal takes direct colour: the COLORTERM it sets says so
// ("truecolor" or "24bit"), or its description has the RGB or Tc flag.
constexpr bool TakesDirectColour(std::string_view colorterm, bool descriptionFlag) {
  return descriptionFlag || colorterm == "truecolor" || colorterm == "24bit";
}

// The colours to use for the 16 PC colours: the terminal's own 16 (ANSI,
// bright ones as 8-15), or, on a 256-colour terminal, the palette's colours
// nearest to the PC's own, or the PC's own as direct colours.
// A phosphor's plan gives the foregrounds its tones and every background
// its paper, black.
struct ColourPlan {
  ColourDepth depth = ColourDepth::kNone;
  std::array<TerminalColour, 16> colours{};
  std::optional<TerminalColour> paper;  // every background, where set
};

// The terminal's own colours, for any depth.
constexpr ColourPlan TerminalColourPlan(ColourDepth depth) {
  ColourPlan plan{depth, {}, {}};
  for (int pc = 0; pc < 16; ++pc) plan.colours[pc] = AnsiColour(pc) + (pc >= 8 ? 8 : 0);
  return plan;
}

// 256 colours with the colour numbers given for the 16 PC colours.
constexpr ColourPlan PaletteColourPlan(const std::array<int, 16>& colours) {
  ColourPlan plan{ColourDepth::k256, {}, {}};
  for (int pc = 0; pc < 16; ++pc) plan.colours[pc] = colours[pc];
  return plan;
}

// The PC's own colours, exact, for a terminal that takes direct colour.
constexpr ColourPlan DirectColourPlan() {
  ColourPlan plan{ColourDepth::k256, {}, {}};
  for (int pc = 0; pc < 16; ++pc) plan.colours[pc] = TerminalColour::Direct(kPcPalette[pc]);
  return plan;
}

// The pen for PC foreground fg (0-15) on background bg (0-7).
constexpr Pen PenFor(const ColourPlan& plan, int fg, int bg) {
  fg &= 15;
  bg &= 7;
  switch (plan.depth) {
    case ColourDepth::kNone:
      return {-1, -1, fg >= 8};
    case ColourDepth::k8:
      if (plan.paper) return {plan.colours[fg], *plan.paper, fg >= 8};
      return {AnsiColour(fg), AnsiColour(bg), fg >= 8};
    case ColourDepth::k16:
    case ColourDepth::k256:
      return {plan.colours[fg], plan.paper ? *plan.paper : plan.colours[bg], false};
  }
  return {};
}

// A phosphor's tones on black: exact as direct colours, else the nearest of
// 256, else the nearest of the PC's 16 as the terminal's own (of its 8,
// bright ones bold, below 16 colours).
constexpr ColourPlan PhosphorColourPlan(Palette palette, ColourDepth depth, bool directColour) {
  ColourPlan plan{depth, {}, {}};
  for (int pc = 0; pc < 16; ++pc) {
    const Rgb tone = PhosphorInk(palette, pc);
    if (depth == ColourDepth::k256 && directColour) {
      plan.colours[pc] = TerminalColour::Direct(tone);
    } else if (depth == ColourDepth::k256) {
      plan.colours[pc] = Nearest256Colour(tone);
    } else {
      const int nearest = NearestPcColour(tone);
      plan.colours[pc] = AnsiColour(nearest) + (nearest >= 8 && depth == ColourDepth::k16 ? 8 : 0);
    }
  }
  if (depth == ColourDepth::k256) {
    plan.paper = directColour ? TerminalColour::Direct({0, 0, 0}) : TerminalColour(16);
  } else {
    plan.paper = TerminalColour(0);
  }
  return plan;
}

// The colours of a palette choice on a terminal whose description offers
// `colours` colours and that takes direct colour or not: the PC's own,
// exact where the terminal takes direct colour (and has colours at all),
// else as near as its 256 come, else its own; the terminal's own; a
// phosphor's (PhosphorColourPlan); or, monochrome, none, as on a terminal
// without colours (a phosphor too, there).
constexpr ColourPlan ChooseColourPlan(Palette palette, int colours, bool directColour) {
  const ColourDepth depth = palette == Palette::kMono ? ColourDepth::kNone : DepthOf(colours);
  if (IsPhosphor(palette) && depth != ColourDepth::kNone) return PhosphorColourPlan(palette, depth, directColour);
  if (palette != Palette::kPc || depth == ColourDepth::kNone) return TerminalColourPlan(depth);
  if (directColour) return DirectColourPlan();
  if (depth != ColourDepth::k256) return TerminalColourPlan(depth);
  std::array<int, 16> nearest{};
  for (int pc = 0; pc < 16; ++pc) nearest[pc] = Nearest256Colour(pc);
  return PaletteColourPlan(nearest);
}

}  // namespace whirligo
