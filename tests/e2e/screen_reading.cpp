#include "screen_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace whirligo::e2e {

std::string ClockText(TmuxSession& session) { return Slice(session.Row(1), 30, 19); }

bool ShowsClock(TmuxSession& session) {
  static const std::regex kClock(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)");
  return std::regex_match(ClockText(session), kClock);
}

void StartDisplay(TmuxSession& session) {
  ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); })) << session.Capture();
}

std::string OutputOfARun(const std::vector<std::string>& argv, const TmuxOptions& options) {
  TmuxSession session(argv, options);
  StartDisplay(session);
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  return session.RawOutput();
}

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

namespace {

// What is wrong with the panels across a band whose rules stand at
// `rules` (columns, left to right), "" when nothing: up to 80 columns none
// or one at the middle; past 80, interiors of 38 to 78 columns, as wide as
// each other but for a column more in the first ones.
std::string AcrossProblem(const std::vector<int>& rules, int columns) {
  const int middle = columns / 2 + 1;
  if (columns <= 80) return rules.empty() || rules == std::vector<int>{middle} ? "" : "vertical separators";
  std::vector<int> widths;
  int left = 2;
  for (int rule : rules) {
    widths.push_back(rule - left);
    left = rule + 1;
  }
  widths.push_back(columns - left);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] < 38 || widths[i] > 78 || widths[i] > widths[0] || widths[i] < widths[0] - 1) {
      return "panel width " + std::to_string(widths[i]);
    }
  }
  return "";
}

}  // namespace

std::string FrameProblem(const std::vector<std::string>& lines, int rows, bool version, int columns) {
  if (static_cast<int>(lines.size()) < rows) return "too few rows";
  // One column for every two from 80, either way: 30 on 80 and 81 columns,
  // 29 on 78 and 79, 10 on 40.
  const int clock = columns / 2 - 10;
  std::vector<std::u32string> screen;
  for (int row = 1; row <= rows; ++row) screen.push_back(Columns(lines[static_cast<std::size_t>(row - 1)], columns));
  auto at = [&](int row, int column) { return screen[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]; };
  auto where = [](int row, int column) { return " at " + std::to_string(row) + "," + std::to_string(column); };

  // Separator rows, read off column 1, and each band's vertical rules, off
  // its first row.
  std::vector<int> rules = {1};
  for (int row = 2; row < rows; ++row) {
    if (at(row, 1) == U'╟') {
      rules.push_back(row);
    } else if (at(row, 1) != U'║') {
      return "left side" + where(row, 1);
    }
  }
  rules.push_back(rows);
  std::vector<std::vector<int>> across;  // per band, the columns of its rules
  for (std::size_t band = 0; band + 1 < rules.size(); ++band) {
    const int top = rules[band] + 1;
    const int bottom = rules[band + 1] - 1;
    const int height = bottom - top + 1;
    const bool last = band + 2 == rules.size();
    const int most = last ? (rows == 25 ? 16 : 19) : 12;
    if (height < (last ? 7 : 6) || height > most) return "band height " + std::to_string(height) + where(top, 1);
    across.emplace_back();
    for (int column = 2; column < columns; ++column) {
      if (at(top, column) == U'│') across.back().push_back(column);
    }
    if (const std::string problem = AcrossProblem(across.back(), columns); !problem.empty()) return problem + where(top, 1);
    for (int row = top; row <= bottom; ++row) {
      if (at(row, columns) != U'║') return "right side" + where(row, columns);
      for (int column : across.back()) {
        if (at(row, column) != U'│') return "vertical separator" + where(row, column);
      }
    }
  }
  const std::size_t bands = across.size();
  if (rows == 25 || rows == 43 || rows == 50) {
    const std::size_t fewest = rows == 25 ? 2 : rows == 43 ? 3 : 4;
    if (bands < fewest || bands > fewest + 2) return "band count " + std::to_string(bands);
  }
  if (bands == 1 && across[0].empty()) return "a single panel";

  auto has = [](const std::vector<int>& list, int column) {
    return std::find(list.begin(), list.end(), column) != list.end();
  };
  for (std::size_t r = 0; r < rules.size(); ++r) {
    const int row = rules[r];
    const bool top = r == 0;
    const bool bottom = r + 1 == rules.size();
    const char32_t ends[2] = {top ? U'╔' : bottom ? U'╚' : U'╟', top ? U'╗' : bottom ? U'╝' : U'╢'};
    const char32_t line = top || bottom ? U'═' : U'─';
    for (int column = 1; column <= columns; ++column) {
      if (top && column >= clock && column <= clock + 18) continue;
      if (bottom && version && column >= 5 && column <= 65) continue;
      const bool above = r > 0 && has(across[r - 1], column);
      const bool below = r < bands && has(across[r], column);
      char32_t expected = line;
      if (top && below) expected = U'╤';
      if (bottom && above) expected = U'╧';
      if (!top && !bottom) expected = above && below ? U'┼' : above ? U'┴' : below ? U'┬' : U'─';
      if (column == 1) expected = ends[0];
      if (column == columns) expected = ends[1];
      if (at(row, column) != expected) return "rule" + where(row, column);
    }
  }
  return "";
}

std::vector<Interior> Interiors(const std::vector<std::string>& lines, int rows) {
  std::vector<Interior> interiors;
  std::vector<int> rules = {1};
  for (int row = 2; row < rows && row <= static_cast<int>(lines.size()); ++row) {
    if (Columns(lines[static_cast<std::size_t>(row - 1)], 80)[0] == U'╟') rules.push_back(row);
  }
  rules.push_back(rows);
  for (std::size_t band = 0; band + 1 < rules.size(); ++band) {
    const int top = rules[band] + 1;
    const int bottom = rules[band + 1] - 1;
    if (top > bottom || top > static_cast<int>(lines.size())) continue;
    if (Columns(lines[static_cast<std::size_t>(top - 1)], 80)[40] == U'│') {
      interiors.push_back({2, 40, top, bottom});
      interiors.push_back({42, 79, top, bottom});
    } else {
      interiors.push_back({2, 79, top, bottom});
    }
  }
  return interiors;
}

}  // namespace whirligo::e2e
