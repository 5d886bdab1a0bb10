#include "screen_reading.h"

#include <gtest/gtest.h>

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

std::string FrameProblem(const std::vector<std::string>& lines, int rows, bool version, int columns) {
  if (static_cast<int>(lines.size()) < rows) return "too few rows";
  // One column for every two from 80, either way: 41 and 30 on 80 and 81
  // columns, 40 and 29 on 78 and 79, 21 and 10 on 40.
  const int middle = columns / 2 + 1;  // the split rule
  const int clock = columns / 2 - 10;
  std::vector<std::u32string> screen;
  for (int row = 1; row <= rows; ++row) screen.push_back(Columns(lines[static_cast<std::size_t>(row - 1)], columns));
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
    split.push_back(at(top, middle) == U'│');
    for (int row = top; row <= bottom; ++row) {
      if (at(row, columns) != U'║') return "right side" + where(row, columns);
      if (split.back() && at(row, middle) != U'│') return "vertical separator" + where(row, middle);
    }
  }
  const std::size_t bands = split.size();
  if (rows == 25 || rows == 43 || rows == 50) {
    const std::size_t fewest = rows == 25 ? 2 : rows == 43 ? 3 : 4;
    if (bands < fewest || bands > fewest + 2) return "band count " + std::to_string(bands);
  }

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
    for (int column = 1; column <= columns; ++column) {
      if (top && column >= clock && column <= clock + 18) continue;
      if (bottom && version && column >= 5 && column <= 65) continue;
      const char32_t expected =
          column == 1 ? ends[0] : column == columns ? ends[1] : column == middle ? junction : line;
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
