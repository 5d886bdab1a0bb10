#include "terminal/pc_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "terminal/key_decoder.h"

namespace whirligo {
namespace {

TEST(PcKeysTest, KeysComeAsTheirCharacterOrTheirScanCode) {
  EXPECT_EQ(KeyText(ScanCode::kEnter), "\r");
  EXPECT_EQ(KeyText(ScanCode::kUp), std::string("\0\x48", 2));
  EXPECT_EQ(KeyText(ScanCode::kF12), std::string("\0\x86", 2));
  EXPECT_EQ(KeyText(ScanCode::kBackTab), std::string("\0\x0f", 2));
}

// One table for the description and the decoder: every capability once,
// and every standard sequence decodes to the key the table names.
TEST(PcKeysTest, TheTablesAgreeWithTheDecoder) {
  std::set<std::string_view> names;
  for (const KeyCapability& c : KeyCapabilities()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    EXPECT_EQ(KeyOfCapability(c.name), KeyText(c.key)) << c.name;
  }
  EXPECT_EQ(names.size(), 24u);
  std::set<std::string_view> sequences;
  for (const StandardSequence& s : StandardSequences()) {
    EXPECT_TRUE(sequences.insert(s.bytes).second);
    KeyDecoder decoder(true);
    decoder.Feed(s.bytes, KeyDecoder::Nanos{0});
    EXPECT_EQ(decoder.Next(KeyDecoder::Nanos{0}), KeyText(s.key));
    EXPECT_TRUE(decoder.Empty());
  }
}

}  // namespace
}  // namespace whirligo
