// A short run of the whole display under valgrind: no invalid access, no use
// of uninitialised memory, no leak, and the usual clean exit.
#include <gtest/gtest.h>

#include <string>

#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

TEST(ValgrindEndToEnd, AShortRunIsClean) {
#ifndef WHIRLIGO_VALGRIND
  GTEST_SKIP() << "valgrind runs with the release build only";
#else
  TmuxOptions options;
  options.rows = 43;
  TmuxSession session({WHIRLIGO_VALGRIND, "-q", "--error-exitcode=99", "--leak-check=full",
                       "--errors-for-leak-kinds=definite,indirect", WHIRLIGO_BINARY, "43"},
                      options);
  auto frameRight = [&] { return FrameProblem(session.Lines(), 43, false).empty(); };
  ASSERT_TRUE(session.WaitFor(frameRight, 30s)) << session.Capture();
  session.SendKeys({"Enter", "Space", "a", "Up", "F5", "a"});
  ASSERT_TRUE(session.WaitFor(frameRight, 10s)) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit(30s));
  EXPECT_EQ(session.ExitStatus(), 0) << session.Capture();
#endif
}

}  // namespace
}  // namespace whirligo::e2e
