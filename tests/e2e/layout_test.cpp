// The framed screen as a person sees it: the double outer frame, the single
// separators and their junctions, at every row count and after new layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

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
    return Slice(session.Row(rows), 5, 61) == expected::kVersionLine && frameRight(true);
  })) << problem
      << "\n"
      << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(RowCounts, LayoutEndToEnd, ::testing::Values(25, 43, 50));

}  // namespace
}  // namespace whirligo::e2e
