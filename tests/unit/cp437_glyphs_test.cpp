#include "console/cp437_glyphs.h"
#include "terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace whirligo {
namespace {

TEST(Cp437Glyphs, TheCodesTheProgramDrawsShowAsTheirGlyphs) {
  struct Case {
    int code;
    const char* utf8;
  };
  const Case cases[] = {
      {0, " "},   {8, "◘"},   {32, " "},  {65, "A"},  {127, "⌂"}, {175, "»"}, {176, "░"}, {177, "▒"},
      {178, "▓"}, {179, "│"}, {180, "┤"}, {186, "║"}, {187, "╗"}, {188, "╝"}, {191, "┐"}, {192, "└"},
      {193, "┴"}, {194, "┬"}, {195, "├"}, {196, "─"}, {197, "┼"}, {200, "╚"}, {201, "╔"}, {202, "╩"},
      {203, "╦"}, {204, "╠"}, {205, "═"}, {206, "╬"}, {207, "╧"}, {209, "╤"}, {210, "╥"}, {215, "╫"},
      {216, "╪"}, {217, "┘"}, {218, "┌"}, {219, "█"}, {254, "■"}, {128, "Ç"}, {224, "α"}, {1, "☺"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Cp437Utf8(static_cast<unsigned char>(c.code)), c.utf8);
  }
}

TEST(Cp437Glyphs, EveryCodeHasItsOwnCharacterAndValidUtf8) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE(code);
    const char32_t unicode = Cp437Unicode(static_cast<unsigned char>(code));
    EXPECT_TRUE(seen.insert(unicode).second) << "shared by two codes";
    EXPECT_GE(unicode, 0x20u) << "a control character would not show as a glyph";
    const std::string_view utf8 = Cp437Utf8(static_cast<unsigned char>(code));
    ASSERT_FALSE(utf8.empty());
    // A well-formed sequence decodes back to the same character.
    char32_t decoded = static_cast<unsigned char>(utf8[0]);
    if (utf8.size() == 2) decoded = ((decoded & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
    if (utf8.size() == 3) {
      decoded = ((decoded & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[1]) & 0x3F) << 6) |
                (static_cast<unsigned char>(utf8[2]) & 0x3F);
    }
    EXPECT_EQ(decoded, unicode);
  }
}

TEST(Cp437Glyphs, AsciiStandInsArePrintableSevenBit) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const char standIn = Cp437Ascii(static_cast<unsigned char>(code));
    EXPECT_GE(standIn, 32);
    EXPECT_LE(standIn, 126);
    if (code >= 32 && code <= 126) {
      EXPECT_EQ(standIn, static_cast<char>(code));
    }
  }
  EXPECT_EQ(Cp437Ascii(0), ' ');
  EXPECT_EQ(Cp437Ascii(196), '-');
  EXPECT_EQ(Cp437Ascii(205), '=');
  EXPECT_EQ(Cp437Ascii(179), '|');
  EXPECT_EQ(Cp437Ascii(186), '|');
  EXPECT_EQ(Cp437Ascii(201), '+');
  EXPECT_EQ(Cp437Ascii(175), '>');
}

TEST(Cp437Glyphs, RulesUseTheLineDrawingSetByShape) {
  struct Case {
    int code;
    char letter;
  };
  const Case cases[] = {
      {179, 'x'}, {186, 'x'}, {196, 'q'}, {205, 'q'}, {218, 'l'}, {201, 'l'}, {191, 'k'}, {187, 'k'}, {192, 'm'},
      {200, 'm'}, {217, 'j'}, {188, 'j'}, {195, 't'}, {204, 't'}, {180, 'u'}, {185, 'u'}, {194, 'w'}, {203, 'w'},
      {193, 'v'}, {202, 'v'}, {197, 'n'}, {206, 'n'}, {219, '0'}, {65, '\0'}, {32, '\0'}, {0, '\0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Cp437LineDrawing(static_cast<unsigned char>(c.code)), c.letter);
  }
}

}  // namespace
}  // namespace whirligo
