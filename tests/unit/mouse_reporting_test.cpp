#include "terminal/mouse_reporting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.h"

namespace whirligo {
namespace {

// Each SGR mouse report, however long its coordinates and whether it comes
// alone or in a burst, is one key of its own bytes: a key that is no
// command (the screensaver ends on it; otherwise it would be ignored).
TEST(MouseReportingTest, EachReportIsOneKey) {
  const std::vector<std::string> reports = {
      "\x1b[<35;10;5M",       // a move with no button
      "\x1b[<0;1;1M",         // the left button pressed at the top left
      "\x1b[<0;1;1m",         // and let go
      "\x1b[<64;80;25M",      // the wheel turned
      "\x1b[<32;255;255M",    // a drag at the far corner of a large screen
      "\x1b[<35;9999;9999M",  // coordinates past the screen
  };
  const KeyDecoder::Nanos later = KeyDecoder::kEscapeDelay + KeyDecoder::Nanos{1};
  std::string burst;
  for (const std::string& report : reports) {
    SCOPED_TRACE(report.substr(1));
    KeyDecoder decoder(true);
    decoder.Feed(report, KeyDecoder::Nanos{0});
    EXPECT_EQ(decoder.Next(KeyDecoder::Nanos{0}), report);  // at once: no escape delay
    EXPECT_TRUE(decoder.Empty());
    burst += report;
  }
  KeyDecoder decoder(false);
  decoder.Feed(burst, KeyDecoder::Nanos{0});
  std::vector<std::string> keys;
  while (auto key = decoder.Next(later)) keys.push_back(*key);
  EXPECT_EQ(keys, reports);
}

TEST(MouseReportingTest, OnLastWhenTakenOffFirstWhenGivenBack) {
  std::string enter = "<alternate screen><cursor off>";
  std::string leave = "<cursor on><normal screen>";
  AddMouseReporting(enter, leave);
  EXPECT_EQ(enter, "<alternate screen><cursor off>\x1b[?1003h\x1b[?1006h");
  EXPECT_EQ(leave, "\x1b[?1006l\x1b[?1003l<cursor on><normal screen>");
}

}  // namespace
}  // namespace whirligo
