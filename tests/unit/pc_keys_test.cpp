#include "terminal/pc_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/key_table.h"
#include "terminal/key_decoder.h"
#include "web/page_keys.h"
#include "windows/key_records.h"

namespace whirligo {
namespace {

TEST(PcKeysTest, KeysComeAsTheirCharacterOrTheirScanCode) {
  EXPECT_EQ(KeyText(ScanCode::kEnter), "\r");
  EXPECT_EQ(KeyText(ScanCode::kUp), std::string("\0\x48", 2));
  EXPECT_EQ(KeyText(ScanCode::kF12), std::string("\0\x86", 2));
  EXPECT_EQ(KeyText(ScanCode::kBackTab), std::string("\0\x0f", 2));
}

// Every key of the table has every edition's form, and each form gives the
// key: the terminal's capability and sequences through the key decoder, the
// Windows console's key record of its virtual key (Shift with it where the
// row says so), the page's key name; and an X11 keysym (the window
// edition's, decoded where that edition is built).
TEST(PcKeysTest, EveryKeyHasEveryFormAndEachGivesTheKey) {
  std::set<ScanCode> keys;
  std::set<std::string_view> capabilities;
  std::set<std::string_view> names;
  std::set<std::string_view> sequences;
  for (const PcKey& row : kKeyTable) {
    SCOPED_TRACE(std::string(row.capability) + " / " + std::string(row.pageName));
    const std::string key = KeyText(row.key);
    EXPECT_TRUE(keys.insert(row.key).second) << "a key of two rows";

    ASSERT_FALSE(row.capability.empty()) << "no terminfo capability";
    EXPECT_TRUE(capabilities.insert(row.capability).second);
    EXPECT_EQ(KeyOfCapability(row.capability), key);
    ASSERT_FALSE(row.sequences[0].empty()) << "no terminal sequence";
    for (const std::string_view bytes : row.sequences) {
      if (bytes.empty()) continue;
      EXPECT_TRUE(sequences.insert(bytes).second) << "a sequence of two keys";
      KeyDecoder decoder(true);
      decoder.Feed(bytes, KeyDecoder::Nanos{0});
      EXPECT_EQ(decoder.Next(KeyDecoder::Nanos{0}), key);
      EXPECT_TRUE(decoder.Empty());
    }

    ASSERT_NE(row.virtualKey, 0) << "no Windows virtual key";
    KeyRecordDecoder records;
    KeyRecord record;
    record.virtualKey = row.virtualKey;
    if (row.shifted) {
      record.character = u'\t';
      record.controlKeys = kShiftPressed;
    }
    EXPECT_EQ(records.Take(record), key);

    ASSERT_NE(row.keysyms[0], 0u) << "no X11 keysym";  // each decoded in window_key_table_test.cpp

    ASSERT_FALSE(row.pageName.empty()) << "no browser key name";
    EXPECT_TRUE(names.insert(row.pageName).second);
    EXPECT_EQ(PageKey(row.pageName, row.shifted), key);
  }
}

// The terminal's lists are the table's columns: every capability once, and
// every standard sequence decodes to the key the table names.
TEST(PcKeysTest, TheTerminalsListsAreTheTablesColumns) {
  std::set<std::string_view> names;
  for (const KeyCapability& c : KeyCapabilities()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    EXPECT_EQ(KeyOfCapability(c.name), KeyText(c.key)) << c.name;
  }
  EXPECT_EQ(names.size(), kKeyTable.size());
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
