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

// A screen read back as one code point per cell, rows and columns from 1.
struct Screen {
  std::vector<std::u32string> rows;
  char32_t at(int row, int column) const {
    return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
};

std::string Where(int row, int column) { return " at " + std::to_string(row) + "," + std::to_string(column); }

// The rows of the frame's top line, of every separator and of the bottom
// line, read off column 1; sets `problem` where column 1 is no frame.
std::vector<int> RuleRows(const Screen& screen, int rows, std::string& problem) {
  std::vector<int> rules = {1};
  for (int row = 2; row < rows; ++row) {
    if (screen.at(row, 1) == U'╟') {
      rules.push_back(row);
    } else if (screen.at(row, 1) != U'║') {
      problem = "left side" + Where(row, 1);
    }
  }
  rules.push_back(rows);
  return rules;
}

// What is wrong with the band between the rules at rows `above` and
// `below`, "" when nothing; `across` gets the columns of its vertical rules,
// read off its first row.
std::string BandProblem(const Screen& screen, int above, int below, bool last, int columns, std::vector<int>& across) {
  const int rows = static_cast<int>(screen.rows.size());
  const int top = above + 1;
  const int bottom = below - 1;
  const int height = bottom - top + 1;
  const int most = last ? (rows == 25 ? 16 : 19) : 12;
  if (height < (last ? 7 : 6) || height > most) return "band height " + std::to_string(height) + Where(top, 1);
  for (int column = 2; column < columns; ++column) {
    if (screen.at(top, column) == U'│') across.push_back(column);
  }
  if (const std::string problem = AcrossProblem(across, columns); !problem.empty()) return problem + Where(top, 1);
  for (int row = top; row <= bottom; ++row) {
    if (screen.at(row, columns) != U'║') return "right side" + Where(row, columns);
    for (int column : across) {
      if (screen.at(row, column) != U'│') return "vertical separator" + Where(row, column);
    }
  }
  return "";
}

bool Has(const std::vector<int>& list, int column) { return std::find(list.begin(), list.end(), column) != list.end(); }

// The cell a rule row shows at `column`: its ends, its line, and the
// junctions with the vertical rules of the bands above and below it. `kind`
// is 0 for the frame's top line, 1 for its bottom line, 2 for a separator.
char32_t RuleCell(int kind, bool above, bool below, int column, int columns) {
  static constexpr char32_t kEnds[3][2] = {{U'╔', U'╗'}, {U'╚', U'╝'}, {U'╟', U'╢'}};
  static constexpr char32_t kLines[3][4] = {
      {U'═', U'╤', U'═', U'╤'}, {U'═', U'═', U'╧', U'╧'}, {U'─', U'┬', U'┴', U'┼'}};
  if (column == 1 || column == columns) return kEnds[kind][column == columns ? 1 : 0];
  return kLines[kind][(above ? 2 : 0) + (below ? 1 : 0)];
}

// What is wrong with rule row `r` of `rules`, "" when nothing; the clock's
// and the version line's cells are passed over.
std::string RuleRowProblem(const Screen& screen, const std::vector<int>& rules, std::size_t r,
                           const std::vector<std::vector<int>>& across, bool version, int columns) {
  const std::size_t bands = across.size();
  const int kind = r == 0 ? 0 : r == bands ? 1 : 2;
  const int clock = columns / 2 - 10;  // 30 on 80 and 81 columns, 29 on 78 and 79, 10 on 40
  for (int column = 1; column <= columns; ++column) {
    if (kind == 0 && column >= clock && column <= clock + 18) continue;
    if (kind == 1 && version && column >= 5 && column <= 65) continue;
    const bool above = kind != 0 && Has(across[r - 1], column);
    const bool below = kind != 1 && Has(across[r], column);
    if (screen.at(rules[r], column) != RuleCell(kind, above, below, column, columns)) {
      return "rule" + Where(rules[r], column);
    }
  }
  return "";
}

}  // namespace

std::string FrameProblem(const std::vector<std::string>& lines, int rows, bool version, int columns) {
  if (static_cast<int>(lines.size()) < rows) return "too few rows";
  Screen screen;
  for (int row = 1; row <= rows; ++row)
    screen.rows.push_back(Columns(lines[static_cast<std::size_t>(row - 1)], columns));

  std::string problem;
  const std::vector<int> rules = RuleRows(screen, rows, problem);
  if (!problem.empty()) return problem;
  const std::size_t bands = rules.size() - 1;
  std::vector<std::vector<int>> across(bands);  // per band, the columns of its rules
  for (std::size_t band = 0; band < bands; ++band) {
    problem = BandProblem(screen, rules[band], rules[band + 1], band + 1 == bands, columns, across[band]);
    if (!problem.empty()) return problem;
  }
  if (rows == 25 || rows == 43 || rows == 50) {
    const std::size_t fewest = rows == 25 ? 2 : rows == 43 ? 3 : 4;
    if (bands < fewest || bands > fewest + 2) return "band count " + std::to_string(bands);
  }
  if (bands == 1 && across[0].empty()) return "a single panel";

  for (std::size_t r = 0; r < rules.size(); ++r) {
    problem = RuleRowProblem(screen, rules, r, across, version, columns);
    if (!problem.empty()) return problem;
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
