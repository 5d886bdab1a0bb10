// Start-up at its edges: standard descriptors closed, a refused word shown
// under a locale without UTF-8, and speeds past a bound by less than a
// double can tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

const std::string kBinary = std::string("'") + WHIRLIGO_BINARY + "'";

// Standard input closed is input at its end: the program ends at once, as
// it does at the end of its input, and never takes a descriptor of its own
// for the keyboard. Standard error closed changes nothing.
TEST(StartUpEdgesEndToEnd, ClosedStandardDescriptorsTakeNoPlaceOfTheProgramsOwn) {
  {
    SCOPED_TRACE("standard input closed");
    TmuxSession session({"sh", "-c", "exec \"$0\" <&-", WHIRLIGO_BINARY});
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 129);
    EXPECT_FALSE(session.AlternateOn());
    EXPECT_TRUE(session.CursorVisible());
  }
  {
    SCOPED_TRACE("standard error closed");
    TmuxSession session({"sh", "-c", "exec \"$0\" 2>&-", WHIRLIGO_BINARY});
    StartDisplay(session);
    session.SendKeys({"v"});
    ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) == expected::kVersionLine; }));
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 0);
    EXPECT_EQ(session.Lines()[0], expected::kExitLines[0]);
  }
}

// U+04DB is printable, but its second byte (0x9b) is a CSI to a terminal of
// 8-bit characters: without UTF-8 it is shown escaped, under UTF-8 as it is.
TEST(StartUpEdgesEndToEnd, WithoutUtf8ARefusalShowsNoByteOf128OrAbove) {
  const std::string word = "\"$(printf -- '--x\\323\\233[31m')\"";
  std::string line;
  EXPECT_EQ(RunShell("LC_ALL=C " + kBinary + " " + word + " 2>&1", &line), 2);
  EXPECT_TRUE(IsAscii(line)) << line;
  EXPECT_NE(line.find("'--x\\xd3\\x9b[31m'"), std::string::npos) << line;
  EXPECT_EQ(RunShell("LC_ALL=C.UTF-8 " + kBinary + " " + word + " 2>&1", &line), 2);
  EXPECT_NE(line.find("'--x\xd3\x9b[31m'"), std::string::npos) << line;
}

TEST(StartUpEdgesEndToEnd, ASpeedBeyondABoundByAnyDigitIsRefused) {
  for (const char* speed : {"10.000000000000000001", "0.099999999999999999999"}) {
    SCOPED_TRACE(speed);
    std::string line;
    EXPECT_EQ(RunShell(kBinary + " --speed=" + speed + " 2>&1", &line), 2);
    EXPECT_NE(line.find("the speed is a number from 0.1 to 10"), std::string::npos) << line;
  }
  // The bounds themselves, however written, are in range.
  std::string lines;
  EXPECT_EQ(RunShell(kBinary + " --speed=10.000000000000000000 --version", &lines), 0) << lines;
  EXPECT_EQ(RunShell(kBinary + " --speed=0.1000 --version", &lines), 0) << lines;
}

}  // namespace
}  // namespace whirligo::e2e
