// The Windows console's pure parts: its description for the frame writer,
// the frame cut into pieces, the classic console's cells, the screen size
// in a window, the colour table and the modes.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "console/random_source.h"
#include "terminal/frame_writer.h"
#include "windows/console_buffer.h"
#include "windows/console_cells.h"
#include "windows/console_description.h"
#include "windows/console_modes.h"
#include "windows/mouse_records.h"
#include "windows/utf16_text.h"

namespace whirligo {
namespace {

ScreenGrid Grid(int columns, int rows) {
  ScreenGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  return grid;
}

// A grid of random codes and colours: runs of colour change at every cell.
ScreenGrid MottledGrid(int columns, int rows) {
  ScreenGrid grid = Grid(columns, rows);
  RandomSource random(7);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      grid.at(row, column) = {static_cast<std::uint8_t>(random.Next() * 256),
                              static_cast<std::uint8_t>(random.Next() * 16),
                              static_cast<std::uint8_t>(random.Next() * 8)};
    }
  }
  return grid;
}

std::string FrameOf(const ScreenGrid& grid, Palette palette, std::size_t longestRun = 0) {
  const ConsoleDescription description = WindowsConsoleDescription();
  FrameWriter writer(description.strings, description.glyphs, WindowsConsoleColourPlan(palette));
  writer.SetSynchronized(false);
  writer.SetLongestRun(longestRun);
  std::string out;
  writer.Frame(grid, grid.rows, grid.columns, out);
  return out;
}

TEST(WindowsConsoleDescription, FramesInTheExactPcColours) {
  ScreenGrid grid = Grid(80, 25);
  grid.at(3, 5) = {0xC9, 6, 1};  // brown on blue
  const std::string frame = FrameOf(grid, Palette::kPc);
  EXPECT_EQ(WindowsConsoleDescription().strings.moveTo(2, 4), "\x1b[3;5H");
  EXPECT_NE(frame.find("\x1b[38;2;170;85;0m\x1b[48;2;0;0;170m\xE2\x95\x94"), std::string::npos);  // ╔
  EXPECT_EQ(WindowsConsoleDescription().enter, "\x1b[?1049h\x1b[?25l");
  EXPECT_EQ(WindowsConsoleDescription().leave, "\x1b[0m\x1b[?25h\x1b[?1049l");
}

TEST(WindowsConsoleDescription, OtherPalettesTakeTheConsolesOwnColoursOrNone) {
  ScreenGrid grid = Grid(80, 25);
  grid.at(1, 1) = {'x', 14, 6};  // yellow on brown
  const std::string own = FrameOf(grid, Palette::kTerminal);
  EXPECT_NE(own.find("\x1b[93m\x1b[43mx"), std::string::npos);
  const std::string mono = FrameOf(grid, Palette::kMono);
  EXPECT_NE(mono.find("\x1b[1mx"), std::string::npos);
  EXPECT_FALSE(std::regex_search(mono, std::regex("\x1b\\[(3|4|9|10)[0-9]m")));
}

TEST(WindowsConsolePieces, AFrameCutAtItsMovesIntoShortPieces) {
  // A whole frame and a frame of changes, bounded to the width of an 80-
  // column console less one: every piece within it and starting with a
  // move, and the pieces joined give the frame.
  for (const int columns : {80, 120}) {
    const ScreenGrid grid = MottledGrid(columns, 25);
    const std::size_t bound = static_cast<std::size_t>(columns - 1);
    const std::string frame = FrameOf(grid, Palette::kPc, bound);
    const std::vector<std::string_view> pieces = PiecesAtMoves(frame);
    ASSERT_GT(pieces.size(), 25u);
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_LE(Utf16FromUtf8(pieces[i]).size(), bound) << "piece " << i;
      if (i > 0) {
        EXPECT_EQ(pieces[i].substr(0, 2), "\x1b[") << "piece " << i;
      }
      joined += pieces[i];
    }
    EXPECT_EQ(joined, frame);
  }
  // Unbounded, a row of changing colours is one long run.
  EXPECT_GT(PiecesAtMoves(FrameOf(MottledGrid(80, 25), Palette::kPc))[2].size(), 1000u);
}

TEST(WindowsConsolePieces, ABoundedFrameStartsWithAMove) {
  // A Progress bar growing by a cell a frame: the cell right after the
  // last one written. Unbounded, the frame goes on from where the cursor
  // is; bounded, its first piece has a place of its own.
  for (const std::size_t bound : {std::size_t{0}, std::size_t{79}}) {
    const ConsoleDescription description = WindowsConsoleDescription();
    FrameWriter writer(description.strings, description.glyphs, WindowsConsoleColourPlan(Palette::kPc));
    writer.SetSynchronized(false);
    writer.SetLongestRun(bound);
    ScreenGrid grid = Grid(80, 25);
    std::string out;
    writer.Frame(grid, 25, 80, out);
    grid.at(5, 10).code = 175;
    out.clear();
    writer.Frame(grid, 25, 80, out);
    grid.at(5, 11).code = 175;
    out.clear();
    writer.Frame(grid, 25, 80, out);
    EXPECT_EQ(out.starts_with("\x1b[5;11H"), bound != 0) << "bound " << bound;
  }
}

TEST(WindowsConsolePieces, OnlyMovesCut) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(PiecesAtMoves(""), Pieces{});
  EXPECT_EQ(PiecesAtMoves("\x1b[31mab"), Pieces{"\x1b[31mab"});
  EXPECT_EQ(PiecesAtMoves("\x1b[Hx\x1b[2Jy\x1b[12;40Hz\x1b[5C"), (Pieces{"\x1b[Hx\x1b[2Jy", "\x1b[12;40Hz\x1b[5C"}));
  EXPECT_EQ(PiecesAtMoves("a\x1b[1;1H"), (Pieces{"a", "\x1b[1;1H"}));
}

TEST(WindowsConsoleCells, AttributesAreThePcsColourNumbers) {
  EXPECT_EQ(CellAttribute(Palette::kPc, 0x07, 14, 1), 0x1E);
  EXPECT_EQ(CellAttribute(Palette::kTerminal, 0x07, 6, 4), 0x46);
  EXPECT_EQ(CellAttribute(Palette::kPc, 0x07, 31, 15), 0x7F);  // out of range: the low bits
  // Monochrome: the user's own colours, bright where the PC colour is.
  EXPECT_EQ(CellAttribute(Palette::kMono, 0x17, 12, 3), 0x1F);
  EXPECT_EQ(CellAttribute(Palette::kMono, 0x17, 4, 3), 0x17);
  // A phosphor: the two colours nearest its tones, on black.
  EXPECT_EQ(CellAttribute(Palette::kGreen, 0x17, 12, 3), 0x0A);
  EXPECT_EQ(CellAttribute(Palette::kGreen, 0x17, 0, 7), 0x02);
  EXPECT_EQ(CellAttribute(Palette::kAmber, 0x17, 15, 1), 0x0E);
  EXPECT_EQ(CellAttribute(Palette::kAmber, 0x17, 7, 1), 0x06);
}

TEST(WindowsConsoleCells, FramesWriteTheChangedRowsCentredOrClipped) {
  CellFrame frame(Palette::kPc, 0x07);
  ScreenGrid grid = Grid(80, 25);
  grid.at(1, 1) = {0xC9, 15, 1};
  // First: the window cleared and every row, centred in 100 x 30.
  CellWrite write = frame.Frame(grid, 100, 30);
  EXPECT_TRUE(write.clear);
  EXPECT_EQ(write.top, 2);
  EXPECT_EQ(write.left, 10);
  EXPECT_EQ(write.rows, 25);
  EXPECT_EQ(write.columns, 80);
  ASSERT_EQ(write.cells.size(), 80u * 25u);
  EXPECT_EQ(write.cells[0], (ConsoleCell{u'\u2554', 0x1F}));
  EXPECT_EQ(write.cells[1], (ConsoleCell{u' ', 0x07}));
  // Nothing changed: no write.
  EXPECT_EQ(frame.Frame(grid, 100, 30).rows, 0);
  // Rows 4 and 9 changed: rows 4 to 9, whole.
  grid.at(4, 80).code = 'x';
  grid.at(9, 2).code = 'y';
  write = frame.Frame(grid, 100, 30);
  EXPECT_FALSE(write.clear);
  EXPECT_EQ(write.top, 2 + 3);
  EXPECT_EQ(write.rows, 6);
  EXPECT_EQ(write.cells[79].character, u'x');
  EXPECT_EQ(write.cells[5 * 80 + 1].character, u'y');
  // A smaller window: drawn anew, clipped at the right and bottom.
  write = frame.Frame(grid, 60, 20);
  EXPECT_TRUE(write.clear);
  EXPECT_EQ(write.top, 0);
  EXPECT_EQ(write.left, 0);
  EXPECT_EQ(write.rows, 20);
  EXPECT_EQ(write.columns, 60);
  EXPECT_EQ(write.cells.size(), 60u * 20u);
  // Invalidated: all again.
  frame.Invalidate();
  EXPECT_EQ(frame.Frame(grid, 60, 20).rows, 20);
}

TEST(WindowsConsoleBuffer, TheScreenInAWindowFollowsTheTerminalsRules) {
  struct Case {
    WindowRect window;
    int modeRows;
    bool fit;
    ScreenSize screen;
  };
  const Case cases[] = {
      {{0, 0, 79, 24}, 25, false, {80, 25}},
      {{0, 0, 119, 39}, 25, false, {80, 25}},    // larger: the mode's screen, centred
      {{0, 0, 119, 39}, 25, true, {120, 40}},    // fit: the window's size
      {{0, 0, 79, 24}, 50, false, {80, 25}},     // shorter than the mode: fitted rows
      {{0, 275, 79, 299}, 43, false, {80, 25}},  // a window scrolled down its buffer
      {{0, 0, 29, 7}, 25, true, {40, 10}},       // never below 40 x 10
      {{0, 0, 299, 299}, 25, true, {300, 300}},
      {{0, 0, 1199, 499}, 25, true, {1000, 400}},  // nor above 1000 x 400
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenForWindow(c.window, c.modeRows, c.fit), c.screen)
        << c.window.right << "x" << c.window.bottom << " mode " << c.modeRows << " fit " << c.fit;
  }
}

TEST(WindowsConsoleBuffer, TheColourTableSetAndGivenBack) {
  const ColourTable vga = VgaColourTable();
  EXPECT_EQ(vga[0], 0x000000u);
  EXPECT_EQ(vga[1], 0xAA0000u);  // blue, as 0x00BBGGRR
  EXPECT_EQ(vga[6], 0x0055AAu);  // brown
  EXPECT_EQ(vga[9], 0xFF5555u);  // light blue
  EXPECT_EQ(vga[15], 0xFFFFFFu);
  // A phosphor's table holds its tones where its two colours are.
  const ColourTable green = VgaColourTable(Palette::kGreen);
  EXPECT_EQ(green[10], 0x33FF33u);
  EXPECT_EQ(green[2], 0x1F991Fu);
  EXPECT_EQ(green[1], vga[1]);
  const ColourTable amber = VgaColourTable(Palette::kAmber);
  EXPECT_EQ(amber[14], 0x00B0FFu);
  EXPECT_EQ(amber[6], 0x006A99u);
  const ColourTable user = {0x0C0C0C, 0xDA3700, 0x0EA113, 0xDD963A, 0x1F0FC5, 0x981788, 0x009CC1, 0xCCCCCC,
                            0x767676, 0xFF783B, 0x0CC616, 0xD6D661, 0x5648E7, 0x9E00B4, 0xA5F1F9, 0xF2F2F2};
  const BufferColours read{{0, 100, 119, 129}, user};
  // Set as read back, the window would lose a column and a row each time.
  const BufferColours set = ColoursToSet(read, vga);
  EXPECT_EQ(set.window, (WindowRect{0, 100, 120, 130}));
  EXPECT_EQ(set.table, vga);
  // Given back: the user's table, the window as the console has it then.
  const BufferColours back = ColoursToSet({{0, 100, 119, 129}, vga}, user);
  EXPECT_EQ(back.table, user);
  EXPECT_EQ(back.window, set.window);
}

// A console's colour table as the tests' double: it takes the window's
// right and bottom in a convention of its own, may refuse one, and may
// take a table without holding it.
class ColourConsole : public ColourTableAccess {
 public:
  ColourConsole(WindowConvention takes, bool refusesOther, bool holds)
      : takes_(takes), refusesOther_(refusesOther), holds_(holds) {}
  bool Read(BufferColours* colours) override {
    ++reads;
    *colours = state;
    return true;
  }
  bool Write(const BufferColours& colours) override {
    ++writes;
    // The window as this console reads what is set.
    const bool oneOut = colours.window.right == state.window.right + 1;
    if (refusesOther_ && oneOut != (takes_ == WindowConvention::kExclusive)) return false;
    state.window = colours.window;
    if (takes_ == WindowConvention::kExclusive) {
      state.window.right -= 1;
      state.window.bottom -= 1;
    }
    if (holds_) state.table = colours.table;
    return true;
  }
  BufferColours state{{0, 100, 119, 129}, {}};
  int reads = 0;
  int writes = 0;

 private:
  WindowConvention takes_;
  bool refusesOther_;
  bool holds_;
};

const ColourTable kWineTable = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

TEST(WindowsConsoleBuffer, TheColourTableReadBackInEitherWindowConvention) {
  const ColourTable vga = VgaColourTable();
  struct Case {
    const char* console;
    WindowConvention takes;
    bool refusesOther;
    int writes;
  };
  const Case cases[] = {
      {"the Windows console", WindowConvention::kExclusive, false, 1},
      {"Wine, refusing the window one further out", WindowConvention::kInclusive, true, 2},
      // Taking the window one further out as it is: it grows, and is put
      // back before the other convention is tried.
      {"a console that grows the window", WindowConvention::kInclusive, false, 3},
  };
  for (const Case& c : cases) {
    ColourConsole console(c.takes, c.refusesOther, true);
    console.state.table = kWineTable;
    const ColourTableResult result = SetColourTable(console, vga);
    EXPECT_TRUE(result.held) << c.console;
    EXPECT_EQ(result.shown, vga) << c.console;
    EXPECT_EQ(console.state.table, vga) << c.console;
    EXPECT_EQ(console.state.window, (WindowRect{0, 100, 119, 129})) << c.console;
    EXPECT_EQ(console.writes, c.writes) << c.console;
  }
}

TEST(WindowsConsoleBuffer, WhereTheTableDoesNotHoldTheNearestOfTheShownColoursAreDrawn) {
  // Wine in a window takes the table and keeps its own.
  ColourConsole console(WindowConvention::kInclusive, true, false);
  console.state.table = kWineTable;
  const ColourTableResult result = SetColourTable(console, VgaColourTable());
  EXPECT_FALSE(result.held);
  EXPECT_EQ(result.shown, kWineTable);
  EXPECT_EQ(console.state.window, (WindowRect{0, 100, 119, 129}));
  // Its colours are the PC's in their order: each the nearest to itself.
  EXPECT_EQ(NearestColours(kWineTable), kOwnColours);
  EXPECT_EQ(NearestColours(VgaColourTable()), kOwnColours);
  // A table in another order (the VGA's reversed): each PC colour drawn
  // with the number that shows it.
  ColourTable reversed{};
  for (std::size_t n = 0; n < 16; ++n) reversed[n] = VgaColourTable()[15 - n];
  const ColourMap map = NearestColours(reversed);
  for (std::size_t n = 0; n < 16; ++n) EXPECT_EQ(map[n], 15 - n) << n;
  EXPECT_EQ(CellAttribute(Palette::kPc, 0x07, 14, 1, map), 0xE1);
  EXPECT_EQ(CellAttribute(Palette::kTerminal, 0x07, 14, 1, map), 0x1E);  // the console's own: as they are
  // A table of sixteen greys (n x 0x11 each): light blue (55,55,FF) is
  // nearest to grey 8 (0x88), yellow (FF,FF,55) to grey 12 (0xCC).
  ColourTable greys{};
  for (std::size_t n = 0; n < 16; ++n) greys[n] = 0x111111u * static_cast<std::uint32_t>(n);
  EXPECT_EQ(NearestColours(greys)[9], 8);
  EXPECT_EQ(NearestColours(greys)[14], 12);
  // The cells drawn through the map.
  CellFrame frame(Palette::kPc, 0x07);
  frame.SetColours(map);
  ScreenGrid grid = Grid(80, 25);
  grid.at(1, 1) = {65, 14, 1};
  EXPECT_EQ(frame.Frame(grid, 80, 25).cells[0].attributes, 0xE1);
}

TEST(WindowsConsoleCells, AFontWithoutAGlyphShowsItsAsciiStandIn) {
  // A raster font of code page 850, say: the double-line box characters,
  // but not those that join a double line to a single one (U+2552 to
  // U+256B but for the double ones).
  const auto cp850 = [](char16_t c) {
    for (const char16_t doubled :
         {u'\u2554', u'\u2557', u'\u255A', u'\u255D', u'\u2560', u'\u2563', u'\u2566', u'\u2569', u'\u256C'}) {
      if (c == doubled) return true;
    }
    return c < u'\u2552' || c > u'\u256B';
  };
  const ConsoleGlyphs glyphs = GlyphsShown(cp850);
  EXPECT_EQ(glyphs[201], u'\u2554');  // ╔ is in code page 850
  EXPECT_EQ(glyphs[199], u'+');       // ╟ is not: its stand-in
  EXPECT_EQ(glyphs[65], u'A');
  EXPECT_EQ(GlyphsShown([](char16_t) { return true; })[199], u'\u255F');
  // The cells show them.
  CellFrame frame(Palette::kPc, 0x07);
  frame.SetGlyphs(glyphs);
  ScreenGrid grid = Grid(80, 25);
  grid.at(1, 1) = {199, 15, 1};
  grid.at(1, 2) = {201, 15, 1};
  const CellWrite write = frame.Frame(grid, 80, 25);
  EXPECT_EQ(write.cells[0].character, u'+');
  EXPECT_EQ(write.cells[1].character, u'\u2554');
}

TEST(WindowsMouseRule, OnlyAnotherCellAButtonOrTheWheelActs) {
  // One pointer's records in turn, from the first one seen.
  struct Step {
    const char* what;
    MouseRecord record;
    bool acts;
  };
  const Step steps[] = {
      {"the first record: where the pointer is", {10, 5, 0, kMouseMoved}, false},
      {"the same cell again (a focus change, a resize)", {10, 5, 0, 0}, false},
      {"a move within the cell", {10, 5, 0, kMouseMoved}, false},
      {"another cell", {11, 5, 0, kMouseMoved}, true},
      {"another row", {11, 6, 0, kMouseMoved}, true},
      {"a button pressed where it is", {11, 6, 1, 0}, true},
      {"held while moving within the cell", {11, 6, 1, kMouseMoved}, false},
      {"released", {11, 6, 0, 0}, false},
      {"a double click", {11, 6, 1, kDoubleClick}, true},
      {"the right button", {11, 6, 2, 0}, true},
      {"the wheel turned", {11, 6, 0x00780000, kMouseWheeled}, true},
      {"the wheel tilted", {11, 6, 0, kMouseHorizontalWheeled}, true},
  };
  MouseRule rule;
  for (const Step& step : steps) EXPECT_EQ(rule.Acts(step.record), step.acts) << step.what;
  // A first record with a button pressed acts.
  MouseRule fresh;
  EXPECT_TRUE(fresh.Acts({3, 3, 1, 0}));
}

TEST(WindowsConsoleModes, TheInputModeSetAndGivenBack) {
  const std::uint32_t display = DisplayInputMode();
  EXPECT_EQ(display & (kLineInput | kEchoInput | kQuickEditMode | kVirtualTerminalInput), 0u);
  EXPECT_EQ(display & (kProcessedInput | kWindowInput | kMouseInput | kExtendedFlags),
            kProcessedInput | kWindowInput | kMouseInput | kExtendedFlags);
  // Quick Edit and insert mode come back only with the extended flag.
  EXPECT_EQ(RestoredInputMode(0x1F7), 0x1F7u);
  EXPECT_EQ(RestoredInputMode(kProcessedInput | kLineInput | kEchoInput | kQuickEditMode),
            kProcessedInput | kLineInput | kEchoInput | kQuickEditMode | kExtendedFlags);
  EXPECT_EQ(RestoredInputMode(kProcessedInput | kLineInput), kProcessedInput | kLineInput);
  EXPECT_EQ(VirtualTerminalOutputMode(kWrapAtEolOutput),
            kWrapAtEolOutput | kProcessedOutput | kVirtualTerminalProcessing);
}

TEST(WindowsUtf16, TextBothWays) {
  EXPECT_EQ(Utf16FromUtf8("a\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80"), u"a\u00e9\u2554\U0001F600");
  EXPECT_EQ(Utf8FromUtf16(u"a\u00e9\u2554\U0001F600"), "a\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
  // Bytes of no character, and halves of one: U+FFFD each.
  EXPECT_EQ(Utf16FromUtf8("\xFF"
                          "a\xC0\xAF\xE2\x95"),
            u"\uFFFDa\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
  EXPECT_EQ(Utf8FromUtf16(std::u16string{u'x', char16_t(0xD800)}), "x\xEF\xBF\xBD");
}

}  // namespace
}  // namespace whirligo
