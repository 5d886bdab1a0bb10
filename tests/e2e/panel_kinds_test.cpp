// Every kind of panel appears on a real screen and animates there.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "panels/panel_kinds.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

bool IsHexPair(char32_t a, char32_t b) {
  auto hex = [](char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'F'); };
  return hex(a) && hex(b);
}

// What kind a panel shows, from its cells alone, by the kind's name in the
// kind registry; "" when it cannot tell.
std::string KindShown(const std::vector<std::u32string>& screen, const Interior& in) {
  std::map<char32_t, int> counts;
  bool hexRow = false;
  for (int row = in.top; row <= in.bottom; ++row) {
    const std::u32string& line = screen[static_cast<std::size_t>(row - 1)];
    for (int column = in.left; column <= in.right; ++column) ++counts[line[static_cast<std::size_t>(column - 1)]];
    int groups = 0;
    for (int column = in.left; column + 1 <= in.right; column += 3) {
      const auto at = static_cast<std::size_t>(column - 1);
      if (!IsHexPair(line[at], line[at + 1]) || (column + 2 <= in.right && line[at + 2] != U' ')) break;
      ++groups;
    }
    hexRow = hexRow || groups >= 13;
  }
  auto has = [&](char32_t c) { return counts.count(c) > 0; };
  if (has(U'■')) return "Bars";
  if (has(U'%')) return "Percent";
  if (has(U'»')) return "Progress";
  if (has(U'░') || has(U'▒') || has(U'▓') || has(U'◘')) return "Shade";
  if (hexRow) return "HexDump";
  const int blocks = has(U'█') ? counts[U'█'] : 0;
  const int blanks = has(U' ') ? counts[U' '] : 0;
  const int cells = (in.right - in.left + 1) * (in.bottom - in.top + 1);
  if (blocks + blanks == cells && blocks >= 2) return "Snake";
  if (blocks + blanks == cells && blocks == 1) return "Bouncer";
  return "";
}

// Progress is a lasting kind, so one run drifts towards showing only
// Progress panels; fresh runs bring fresh kinds.
TEST(PanelKindsEndToEnd, EveryKindShowsWithinAFewDozenLayouts) {
  std::set<std::string> all;
  for (const PanelKindRow& row : kPanelKinds) all.insert(std::string(row.name));
  std::set<std::string> seen;
  TmuxOptions options;
  options.rows = 50;
  for (int run = 0; run < 8 && seen != all; ++run) {
    TmuxSession session({WHIRLIGO_BINARY, "50"}, options);
    auto look = [&] {
      const std::vector<std::string> lines = session.Lines();
      if (!FrameProblem(lines, 50, false).empty()) return false;
      std::vector<std::u32string> screen;
      for (const std::string& line : lines) screen.push_back(Columns(line, 80));
      for (const Interior& interior : Interiors(lines, 50)) {
        const std::string kind = KindShown(screen, interior);
        if (!kind.empty()) seen.insert(kind);
      }
      return seen == all;
    };
    ASSERT_TRUE(session.WaitFor([&] { return FrameProblem(session.Lines(), 50, false).empty(); })) << session.Capture();
    for (int press = 0; press < 15 && seen != all; ++press) {
      session.WaitFor(look, 250ms);  // let the panels animate a while
      session.SendKeys({"Space"});
    }
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 0);
  }
  std::string missing;
  for (const std::string& kind : all) {
    if (!seen.count(kind)) missing += kind + " ";
  }
  EXPECT_EQ(missing, "");
}

// A run that shows two kinds shows those two, layout after layout.
TEST(PanelKindsEndToEnd, ARunOfTwoKindsShowsThoseAlone) {
  TmuxOptions options;
  options.rows = 50;
  TmuxSession session({WHIRLIGO_BINARY, "--kinds=Bars,hexdump", "50"}, options);
  std::set<std::string> seen;
  std::string stray;
  auto look = [&] {
    const std::vector<std::string> lines = session.Lines();
    if (!FrameProblem(lines, 50, false).empty()) return false;
    std::vector<std::u32string> screen;
    for (const std::string& line : lines) screen.push_back(Columns(line, 80));
    for (const Interior& interior : Interiors(lines, 50)) {
      const std::string kind = KindShown(screen, interior);
      if (kind == "Bars" || kind == "HexDump") {
        seen.insert(kind);
      } else if (!kind.empty()) {
        stray = kind;
      }
    }
    return seen.size() == 2 && stray.empty();
  };
  ASSERT_TRUE(session.WaitFor([&] { return FrameProblem(session.Lines(), 50, false).empty(); })) << session.Capture();
  for (int press = 0; press < 10; ++press) {
    session.WaitFor(look, 250ms);
    ASSERT_EQ(stray, "") << session.Capture();
    session.SendKeys({"Space"});
  }
  EXPECT_EQ(seen.size(), 2u);
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
}  // namespace whirligo::e2e
