// The framed screen as a person sees it: the double outer frame, the single
// separators and their junctions, at every row count and after new layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

// A UTF-8 line as one code point per column, padded with blanks.
std::u32string Columns(const std::string& utf8, int width) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  out.resize(static_cast<std::size_t>(width), U' ');
  return out;
}

// Checks the frame and separators of a screen of `rows` rows; returns "" when
// they are right, else what is wrong. The clock line covers row 1, columns
// 30-48, and the version line, when `version` is set, the bottom row's
// columns 5-65.
std::string FrameProblem(const std::vector<std::string>& lines, int rows, bool version) {
  if (static_cast<int>(lines.size()) < rows) return "too few rows";
  std::vector<std::u32string> screen;
  for (int row = 1; row <= rows; ++row) screen.push_back(Columns(lines[static_cast<std::size_t>(row - 1)], 80));
  auto at = [&](int row, int column) { return screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]; };
  auto where = [](int row, int column) { return " at " + std::to_string(row) + "," + std::to_string(column); };

  // Separator rows and split bands, read off columns 1 and 41.
  std::vector<int> rules = {1};
  for (int row = 2; row < rows; ++row) {
    if (at(row, 1) == U'╟') {
      rules.push_back(row);
    } else if (at(row, 1) != U'║') {
      return "left side" + where(row, 1);
    }
  }
  rules.push_back(rows);
  std::vector<bool> split;  // per band
  for (std::size_t band = 0; band + 1 < rules.size(); ++band) {
    const int top = rules[band] + 1;
    const int bottom = rules[band + 1] - 1;
    const int height = bottom - top + 1;
    const bool last = band + 2 == rules.size();
    const int most = last ? (rows == 25 ? 16 : 19) : 12;
    if (height < (last ? 7 : 6) || height > most) return "band height " + std::to_string(height) + where(top, 1);
    split.push_back(at(top, 41) == U'│');
    for (int row = top; row <= bottom; ++row) {
      if (at(row, 80) != U'║') return "right side" + where(row, 80);
      if (split.back() && at(row, 41) != U'│') return "vertical separator" + where(row, 41);
    }
  }
  const std::size_t bands = split.size();
  const std::size_t fewest = rows == 25 ? 2 : rows == 43 ? 3 : 4;
  if (bands < fewest || bands > fewest + 2) return "band count " + std::to_string(bands);

  for (std::size_t r = 0; r < rules.size(); ++r) {
    const int row = rules[r];
    const bool above = r > 0 && split[r - 1];
    const bool below = r < bands && split[r];
    const bool top = r == 0;
    const bool bottom = r + 1 == rules.size();
    const char32_t ends[2] = {top ? U'╔' : bottom ? U'╚' : U'╟', top ? U'╗' : bottom ? U'╝' : U'╢'};
    const char32_t line = top || bottom ? U'═' : U'─';
    char32_t junction = line;
    if (top && below) junction = U'╤';
    if (bottom && above) junction = U'╧';
    if (!top && !bottom) junction = above && below ? U'┼' : above ? U'┴' : below ? U'┬' : U'─';
    for (int column = 1; column <= 80; ++column) {
      if (top && column >= 30 && column <= 48) continue;
      if (bottom && version && column >= 5 && column <= 65) continue;
      const char32_t expected = column == 1 ? ends[0] : column == 80 ? ends[1] : column == 41 ? junction : line;
      if (at(row, column) != expected) return "rule" + where(row, column);
    }
  }
  return "";
}

class LayoutEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(LayoutEndToEnd, FrameAndSeparatorsHoldAcrossNewLayouts) {
  const int rows = GetParam();
  TmuxOptions options;
  options.rows = rows;
  TmuxSession session({WHIRLIGO_BINARY, std::to_string(rows)}, options);
  std::string problem = "never checked";
  auto frameRight = [&](bool version) {
    problem = FrameProblem(session.Lines(), rows, version);
    return problem.empty();
  };
  ASSERT_TRUE(session.WaitFor([&] { return frameRight(false); })) << problem << "\n" << session.Capture();
  for (int press = 0; press < 6; ++press) {
    session.SendKeys({"Space"});
    ASSERT_TRUE(session.WaitFor([&] { return frameRight(false); })) << problem << "\n" << session.Capture();
  }
  // Keys are handled in order: once the version line shows, every Space
  // before it has been laid out.
  session.SendKeys({"Space", "v"});
  ASSERT_TRUE(session.WaitFor([&] {
    return Slice(session.Row(rows), 5, 61) == "Whirligo by Kalva Dornwick. Vers:1.00a Last Updated:02-Sep-92" &&
           frameRight(true);
  })) << problem << "\n"
      << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(RowCounts, LayoutEndToEnd, ::testing::Values(25, 43, 50));

}  // namespace
}  // namespace whirligo::e2e
