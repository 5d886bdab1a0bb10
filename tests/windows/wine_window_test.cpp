// The Windows edition in a Wine console window, as a user who starts it by
// a double click meets it: wineconsole on an X server of the test's own
// (Xvfb), the window's pixels read back, and the console's cells read by a
// helper attached to the console (tests/windows/read_console.cpp). The
// tests share a Wine prefix of their own (made by a fixture), one at a
// time, and each ends its Wine server with its X server.
//
// Where Wine, Xvfb, xdotool, ImageMagick or the .exe is missing the tests
// say so and are skipped; in CI (CI=true) that is a failure.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../emulators/x_session.h"
#include "skip_without.h"

namespace whirligo::emulators {
namespace {

constexpr auto kStart = 60s;

bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

std::string Missing() {
  for (const char* program : {"wine", "wineserver", "Xvfb", "xdotool", "import"}) {
    if (std::system(("command -v " + std::string(program) + " >/dev/null").c_str()) != 0) {
      return std::string(program) + " not found (Debian packages wine, wine64, xvfb, xdotool, imagemagick)";
    }
  }
  for (const char* file : {WHIRLIGO_WINDOWS_EXE, WHIRLIGO_READ_CONSOLE_EXE}) {
    if (!Exists(file)) return std::string(file) + " not built (make windows)";
  }
  return "";
}

#define SKIP_WITHOUT_WINE_WINDOWS() WHIRLIGO_SKIP_WITHOUT(Missing())

// UTF-8 as code points.
std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// What the console window shows, as the helper reads it.
struct ConsoleView {
  int columns = 0;
  int rows = 0;
  std::array<std::uint32_t, 16> table{};  // as 0xRRGGBB
  std::vector<std::u32string> text;
  std::vector<std::vector<int>> attributes;
  std::string raw;
};

class WineWindow {
 public:
  WineWindow() {
    x_.AddEnvironment("WINEPREFIX=" WHIRLIGO_WINE_WINDOW_PREFIX);
    x_.AddEnvironment("WINEDEBUG=-all");
    // The prefix's server (and with it the console and its program) ends
    // with the test.
    x_.AtEnd({"wineserver", "-k"});
  }

  // Starts the program in a console window of its own; the window's id, or
  // "" when none came.
  std::string Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"wine", "wineconsole", WHIRLIGO_WINDOWS_EXE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    x_.Start(command);
    window_ = x_.WaitForWindow(kStart);
    return window_;
  }

  bool Read(ConsoleView* view) {
    const std::string file = x_.Path("view.txt");
    std::remove(file.c_str());
    if (x_.Run({"wine", WHIRLIGO_READ_CONSOLE_EXE, "whirligo.exe", "Z:" + file}) != 0) return false;
    std::ifstream in(file, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    *view = ConsoleView();
    view->raw = contents.str();
    std::istringstream lines(view->raw);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("window ")) {
        int left = 0, top = 0, right = 0, bottom = 0;
        std::istringstream(line.substr(7)) >> left >> top >> right >> bottom;
        view->columns = right - left + 1;
        view->rows = bottom - top + 1;
      } else if (line.starts_with("table ")) {
        std::istringstream entries(line.substr(6));
        for (std::uint32_t& entry : view->table) {
          std::string hex;
          entries >> hex;
          const auto bgr = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
          entry = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16;
        }
      } else if (line.starts_with("text ")) {
        view->text.push_back(Decode(line.substr(5)));
      } else if (line.starts_with("attributes ")) {
        std::vector<int> row;
        for (std::size_t at = 11; at + 1 < line.size(); at += 2)
          row.push_back(std::stoi(line.substr(at, 2), nullptr, 16));
        view->attributes.push_back(std::move(row));
      }
    }
    return view->columns > 0 && static_cast<int>(view->text.size()) == view->rows &&
           static_cast<int>(view->attributes.size()) == view->rows;
  }

  // Waits for a read that satisfies the condition.
  bool WaitForView(ConsoleView* view, const std::function<bool(const ConsoleView&)>& condition,
                   std::chrono::milliseconds deadline) {
    return WaitFor([&] { return Read(view) && condition(*view); }, deadline);
  }

  XSession& X() { return x_; }
  const std::string& Window() const { return window_; }

 private:
  XSession x_;
  std::string window_;
};

// The double frame whole over the whole window, with the clock in its top
// row.
bool WholeFrame(const ConsoleView& view) {
  const int columns = view.columns;
  const int rows = view.rows;
  if (rows < 2 || columns < 2) return false;
  for (const std::u32string& line : view.text) {
    if (static_cast<int>(line.size()) != columns) return false;
  }
  const std::u32string& first = view.text.front();
  const std::u32string& last = view.text.back();
  if (first[0] != U'╔' || first[columns - 1] != U'╗' || last[0] != U'╚' || last[columns - 1] != U'╝') return false;
  if (first.find(U':') == std::u32string::npos) return false;
  for (int row = 1; row < rows - 1; ++row) {
    const std::u32string& line = view.text[static_cast<std::size_t>(row)];
    if ((line[0] != U'║' && line[0] != U'╟') || (line[columns - 1] != U'║' && line[columns - 1] != U'╢')) return false;
  }
  return true;
}

std::string Shown(const ConsoleView& view) { return view.raw; }

TEST(WindowsInAWindow, TheCellsShowNoEscapeCodeAndTheConsolesOwnColours) {
  SKIP_WITHOUT_WINE_WINDOWS();
  WineWindow wine;
  ASSERT_FALSE(wine.Start({}).empty()) << wine.X().EmulatorLog();
  ConsoleView view;
  ASSERT_TRUE(wine.WaitForView(&view, WholeFrame, kStart)) << Shown(view);
  EXPECT_EQ(view.columns, 80);
  EXPECT_EQ(view.rows, 25);
  // No escape code in any row: the console takes the escape-sequence mode
  // but does not act on it, so the display drew cells.
  for (const std::u32string& line : view.text) {
    EXPECT_EQ(line.find(U'\x1b'), std::u32string::npos) << Shown(view);
    EXPECT_EQ(line.find(U'['), std::u32string::npos) << Shown(view);
  }
  // The screen's background is one of the PC's backgrounds (blue, cyan,
  // magenta, light grey) by the number the console shows nearest to it:
  // Wine keeps its own table, whose colours are the PC's in their order.
  std::map<int, int> backgrounds;
  for (const auto& row : view.attributes) {
    for (const int attribute : row) ++backgrounds[attribute >> 4];
  }
  int screen = 0;
  for (const auto& [background, count] : backgrounds) {
    if (count > backgrounds[screen]) screen = background;
  }
  EXPECT_TRUE(screen == 1 || screen == 3 || screen == 5 || screen == 7) << screen;
  // The blank cells show their backgrounds as the table read back says: the
  // cells that read the same before and after a screenshot, all but the few
  // that a snake or a bouncer crossed meanwhile (the window is painted a
  // moment after the cells change: a screenshot once it is).
  int blanks = 0;
  int shown = 0;
  const auto painted = [&] {
    ConsoleView before;
    ConsoleView after;
    if (!wine.Read(&before)) return false;
    const Image shot = wine.X().Screenshot(wine.Window());
    if (!wine.Read(&after) || shot.width == 0 || after.columns != before.columns || after.rows != before.rows) {
      return false;
    }
    // The cells from the top left (a scroll bar that Wine may leave from
    // the user's buffer, narrower than a cell, at the right and the bottom).
    const int cellWidth = shot.width / before.columns;
    const int cellHeight = shot.height / before.rows;
    blanks = shown = 0;
    for (std::size_t row = 0; row < static_cast<std::size_t>(before.rows); ++row) {
      for (std::size_t column = 0; column < static_cast<std::size_t>(before.columns); ++column) {
        const int attribute = before.attributes[row][column];
        if (before.text[row][column] != U' ' || after.text[row][column] != U' ' ||
            after.attributes[row][column] != attribute) {
          continue;
        }
        const std::uint32_t pixel = shot.At(static_cast<int>(column) * cellWidth + cellWidth / 2,
                                            static_cast<int>(row) * cellHeight + cellHeight / 2);
        if (pixel == before.table[static_cast<std::size_t>(attribute >> 4)]) ++shown;
        ++blanks;
      }
    }
    return blanks > 100 && shown * 20 >= blanks * 19;
  };
  EXPECT_TRUE(WaitFor(painted, 20s)) << shown << " of " << blanks << " blank cells\n" << Shown(view);
}

TEST(WindowsInAWindow, AFloodOfShrinkingResizesLeavesTheFrameWhole) {
  SKIP_WITHOUT_WINE_WINDOWS();
  WineWindow wine;
  ASSERT_FALSE(wine.Start({"--fit"}).empty()) << wine.X().EmulatorLog();
  ConsoleView view;
  ASSERT_TRUE(wine.WaitForView(&view, WholeFrame, kStart)) << Shown(view);
  // Larger first (100 x 40 cells of 8 x 16 pixels), then 30 steps down to
  // 55 x 25 cells, as fast as xdotool sends them. The first size is sent
  // again until the console takes it: Wine sizes the window to the
  // console's own once the program has set its buffer, over a size given
  // before that.
  ASSERT_TRUE(WaitFor(
      [&] {
    wine.X().Run({"xdotool", "windowsize", wine.Window(), "800", "640"});
    return wine.Read(&view) && view.columns >= 90 && WholeFrame(view);
      },
      20s))
      << Shown(view);
  for (int step = 1; step <= 30; ++step) {
    wine.X().Run(
        {"xdotool", "windowsize", wine.Window(), std::to_string(800 - 12 * step), std::to_string(640 - 8 * step)});
  }
  // The window as the console has it once the resizes are done, the frame
  // whole in it.
  ConsoleView before;
  EXPECT_TRUE(wine.WaitForView(
      &view,
      [&](const ConsoleView& v) {
    const bool steady = v.columns == before.columns && v.rows == before.rows;
    before = v;
    return steady && v.columns < 60 && WholeFrame(v);
      },
      20s))
      << Shown(view);
}

}  // namespace
}  // namespace whirligo::emulators
