#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/text_console.h"
#include "panels/phrase_makers.h"
#include "panels/word_lists.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

const float kJustBelowOne = std::nextafter(1.0f, 0.0f);

class PhraseTest : public ::testing::Test {
 protected:
  PhraseTest() { LoadWordLists(words); }
  ScriptedDevice device;
  TextConsole console{device};
  WordLists words;
};

TEST_F(PhraseTest, RandomIntCoversOneToNAndNeverNPlusOne) {
  for (int n : {1, 2, 1000, 10000, 32767}) {
    device.QueueDraws({0.0f, kJustBelowOne});
    EXPECT_EQ(RandomInt(console, n), 1) << n;
    EXPECT_EQ(RandomInt(console, n), n) << n;
  }
  device.QueueDraws({0.5f, 0.5f});
  EXPECT_EQ(RandomInt(console, 0), 1);
  EXPECT_EQ(RandomInt(console, -4), -1);
}

TEST_F(PhraseTest, WordListsLoadFromTheWordData) {
  EXPECT_EQ(words.nouns.count, 20);
  EXPECT_EQ(words.adjectives.count, 19);
  EXPECT_EQ(words.verbs.count, 19);
  EXPECT_EQ(words.verbs.word(9), "Closing");
  EXPECT_EQ(words.nouns.word(1), "SysSpeed");
  EXPECT_EQ(words.nouns.word(20), "Addresses");
  EXPECT_EQ(words.adjectives.word(6), "Network");
  EXPECT_EQ(words.adjectives.word(15), "Network");
  EXPECT_EQ(words.verbs.word(19), "Initializing");
}

TEST(WordListsTest, ParsesItemsTrimsAndStopsAtTheEndMark) {
  WordLists lists;
  LoadWordLists(lists, "  a , b,\n c ,*** \nd,***,e , ***\n");
  EXPECT_EQ(lists.nouns.count, 3);
  EXPECT_EQ(lists.nouns.word(3), "c");
  EXPECT_EQ(lists.adjectives.count, 1);
  EXPECT_EQ(lists.adjectives.word(1), "d");
  EXPECT_EQ(lists.verbs.count, 1);
  EXPECT_EQ(lists.verbs.word(1), "e");
  // A list without its end mark ends with the data; one past kMaxWords keeps
  // the first kMaxWords.
  std::string many;
  for (int i = 0; i < kMaxWords + 5; ++i) many += "w" + std::to_string(i) + ",";
  LoadWordLists(lists, many);
  EXPECT_EQ(lists.nouns.count, kMaxWords);
  EXPECT_EQ(lists.adjectives.count, 0);
}

TEST_F(PhraseTest, NounPhraseDrawsInOrder) {
  // r <= 0.2: a noun alone.
  device.QueueDraws({0.2f, 0.0f});
  EXPECT_EQ(NounPhrase(words, console), "SysSpeed");
  // Otherwise the adjective is drawn before the noun.
  device.QueueDraws({0.5f, 2.5f / 19, 9.5f / 20});
  EXPECT_EQ(NounPhrase(words, console), "Soft RAM");
  EXPECT_EQ(device.PendingDraws(), 0u);
}

TEST_F(PhraseTest, VerbPhraseDrawsTheVerbFirst) {
  device.QueueDraws({8.5f / 19, 0.1f, 4.5f / 20});
  EXPECT_EQ(VerbPhrase(words, console), "Closing MIPS");
  device.QueueDraws({kJustBelowOne, kJustBelowOne, kJustBelowOne, kJustBelowOne});
  EXPECT_EQ(VerbPhrase(words, console), "Initializing Dynamic Addresses");
}

TEST(HexByteTest, TwoDigitsAtLeastNeverCut) {
  const struct {
    int n;
    const char* text;
  } cases[] = {{0, "00"},   {5, "05"},    {10, "0A"},   {15, "0F"},    {16, "10"},
               {255, "FF"}, {256, "100"}, {-1, "FFFF"}, {4096, "1000"}};
  for (const auto& c : cases) EXPECT_EQ(HexByte(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace whirligo
