// What a run's user puts on the real screen: a title, a clock of their own
// setting and their own words; and the refusal of a bad words file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "panels/word_lists.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(OwnScreenEndToEnd, TheTitleAndASetClockThatCountsOn) {
  const Clock::time_point launched = Clock::now();
  TmuxSession session({WHIRLIGO_BINARY, "--title=NORAD", "--clock=23:59:58", "--date=12-31-1999", "--seed=5"});
  StartDisplay(session);
  const double firstSeen = SecondsSince(launched);
  const std::string first = ClockText(session);
  std::vector<std::string> lines = session.Lines();
  ASSERT_FALSE(lines.empty());
  const std::u32string top = Columns(lines[0], 80);
  EXPECT_EQ(top.substr(0, 9), U"╔═NORAD══") << session.Capture();
  // Outside the title the frame is as ever, the clock where it was.
  lines[0] = "╔══════" + lines[0].substr(std::string("╔═NORAD").size());
  EXPECT_EQ(FrameProblem(lines, 25, false), "") << session.Capture();
  // The clock shows the time set, then counts the seconds since start-up:
  // midnight comes two seconds after the program started, which was after
  // this test launched it and before the clock first showed.
  const std::set<std::string> expected = {"12-31-1999 23:59:58", "12-31-1999 23:59:59", "01-01-2000 00:00:00"};
  EXPECT_TRUE(first == "12-31-1999 23:59:58" || (first == "12-31-1999 23:59:59" && firstSeen >= 1.0)) << first;
  std::string shown;
  ASSERT_TRUE(session.WaitFor(
      [&] {
    shown = ClockText(session);
    EXPECT_EQ(expected.count(shown), 1u) << shown;
    return shown == "01-01-2000 00:00:00";
      },
      10s))
      << shown;
  const double midnight = SecondsSince(launched);
  EXPECT_GE(midnight, 2.0);
  EXPECT_LE(midnight, firstSeen + 2.5);
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

std::string WordsFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The words of a screen: runs of letters.
std::set<std::string> ScreenWords(const std::vector<std::string>& lines) {
  std::set<std::string> words;
  for (const std::string& line : lines) {
    std::string word;
    for (const char c : line + " ") {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        word += c;
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
  }
  return words;
}

TEST(OwnScreenEndToEnd, AWordsFilesWordsAreTheLabelsAndActivities) {
  const std::string path = WordsFile("reactor_words.txt",
                                     "REACTOR, CORE, Coolant, Rods, Turbine, Pressure, ***\n"
                                     "Forward, Auxiliary, Thermal, Backup, ***\n"
                                     "Venting, Scramming, Cooling, Sealing, ***\n");
  const std::set<std::string> own = {"REACTOR",   "CORE",    "Coolant", "Rods",    "Turbine",   "Pressure", "Forward",
                                     "Auxiliary", "Thermal", "Backup",  "Venting", "Scramming", "Cooling",  "Sealing"};
  WordLists builtIn;
  LoadWordLists(builtIn);
  std::set<std::string> theirs;
  for (const WordList* list : {&builtIn.nouns, &builtIn.adjectives, &builtIn.verbs}) {
    for (int i = 1; i <= list->count; ++i) theirs.insert(list->word(i));
  }
  TmuxOptions options;
  options.rows = 50;
  TmuxSession session({WHIRLIGO_BINARY, "--words", path, "--kinds=bars,percent,progress", "50"}, options);
  StartDisplay(session);
  std::set<std::string> seen;
  for (int layout = 0; layout < 6; ++layout) {
    session.WaitFor([&] { return ShowsClock(session); });
    for (const std::string& word : ScreenWords(session.Lines())) {
      EXPECT_EQ(theirs.count(word), 0u) << word << " in\n" << session.Capture();
      if (own.count(word) == 1) seen.insert(word);
    }
    session.SendKeys({"Space"});
  }
  EXPECT_GE(seen.size(), 6u);
  EXPECT_EQ(seen.count("Venting") + seen.count("Scramming") + seen.count("Cooling") + seen.count("Sealing") > 0, true)
      << "no activity";
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

TEST(OwnScreenEndToEnd, ABadWordsFileIsRefusedWithItsLine) {
  const std::string path = WordsFile("bad_reactor_words.txt", "REACTOR, CORE, ***\nPrimary, ***\nVent, ***\n");
  std::string standardError;
  EXPECT_EQ(RunShell("'" + std::string(WHIRLIGO_BINARY) + "' --words='" + path + "' 2>&1 >/dev/null", &standardError),
            2);
  EXPECT_EQ(standardError,
            "whirligo: words file '" + path + "', line 3: the verb 'Vent' is shorter than 6 characters\n");
}

}  // namespace
}  // namespace whirligo::e2e
