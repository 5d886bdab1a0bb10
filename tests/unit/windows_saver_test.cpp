// The screensaver's pure parts: the arguments Windows runs it with, the
// pointer's slack and the settings kept in the registry.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_table.h"
#include "windows_saver/pointer_watch.h"
#include "windows_saver/saver_arguments.h"
#include "windows_saver/saver_placement.h"
#include "windows_saver/saver_settings.h"

namespace whirligo {
namespace {

// One row of the argument table: the words after the program's name and the call they must give. A
// window of 0 goes with each call that carries no window.
struct ArgumentCase {
  std::vector<std::string_view> words;
  SaverCall call;
};

TEST(WindowsSaverArguments, EachFormWindowsAndOtherLaunchersUse) {
  const SaverCall settings{SaverMode::kSettings, 0};
  const SaverCall run{SaverMode::kRun, 0};
  // A preview takes its window from the next word or after a colon, the settings only after a
  // colon, so "/c 1234" gives window 0. The largest number taken is 18446744073709551615, which is
  // 2^64 - 1. One more must not wrap round to 0 or be cut short, so that row falls back to the
  // settings, as do a sign, a hex prefix and trailing letters.
  const std::vector<ArgumentCase> cases = {
      {{}, settings},
      {{"/s"}, run},
      {{"-s"}, run},
      {{"/S"}, run},
      {{"-S"}, run},
      {{"/p", "1234"}, {SaverMode::kPreview, 1234}},
      {{"/P", "1234"}, {SaverMode::kPreview, 1234}},
      {{"-p", "66322"}, {SaverMode::kPreview, 66322}},
      {{"/p:1234"}, {SaverMode::kPreview, 1234}},
      {{"/p:18446744073709551615"}, {SaverMode::kPreview, 18446744073709551615u}},
      {{"/c"}, settings},
      {{"/C"}, settings},
      {{"/c:1234"}, {SaverMode::kSettings, 1234}},
      {{"-c:98765"}, {SaverMode::kSettings, 98765}},
      {{"/c", "1234"}, settings},
      // Anything else: the settings, never a run or a preview.
      {{"/p"}, settings},
      {{"/p", "0"}, settings},
      {{"/p", "12a"}, settings},
      {{"/p", "-1"}, settings},
      {{"/p:"}, settings},
      {{"/p:0x10"}, settings},
      {{"/p:18446744073709551616"}, settings},
      {{"/s:1234"}, settings},
      {{"/sx"}, settings},
      {{"/save"}, settings},
      {{"/a"}, settings},
      {{"s"}, settings},
      {{"/"}, settings},
      {{""}, settings},
      {{"--speed=2"}, settings},
      {{"1234", "/s"}, settings},
  };
  for (const ArgumentCase& c : cases) {
    std::string shown;
    // Brackets round each word tell a failing row with one empty word, shown as [], from the row
    // with no words, which shows nothing.
    for (std::string_view word : c.words) shown += "[" + std::string(word) + "]";
    const SaverCall call = ReadSaverArguments(c.words);
    EXPECT_EQ(call.mode, c.call.mode) << shown;
    EXPECT_EQ(call.window, c.call.window) << shown;
  }
}

TEST(WindowsSaverPointer, TheFirstPositionAndSmallMovesEndNothing) {
  PointerWatch watch;
  // The first call can only set the position that later calls are measured from, so it reports no
  // move wherever the pointer is.
  EXPECT_FALSE(watch.MovedAway(500, 300)) << "the position a new window is told of";
  EXPECT_FALSE(watch.MovedAway(502, 300));
  // The bound is inclusive and each axis is judged by itself: a diagonal move of the full slack on
  // both axes is longer than the slack as a straight line, yet still ends nothing.
  EXPECT_FALSE(watch.MovedAway(500 + kPointerSlack, 300 - kPointerSlack)) << "at the slack on both axes";
  EXPECT_FALSE(watch.MovedAway(500, 300)) << "back where it was";
  EXPECT_TRUE(watch.MovedAway(500 + kPointerSlack + 1, 300));
  // From the first position, not the last: a slow drift ends it too.
  PointerWatch drift;
  // Each call is one pixel from the call before it, so a watch that moved its origin along would
  // never report this drift.
  for (int x = 0; x <= kPointerSlack; ++x) EXPECT_FALSE(drift.MovedAway(x, 0)) << x;
  EXPECT_TRUE(drift.MovedAway(kPointerSlack + 1, 0));
  PointerWatch up;
  EXPECT_FALSE(up.MovedAway(10, 10));
  // A move up gives a difference of -50, which has to count by its size and not by its sign.
  EXPECT_TRUE(up.MovedAway(10, 10 - 50));
}

TEST(WindowsSaverPointer, TheSlackGrowsWithTheScreensDensity) {
  EXPECT_EQ(PointerSlackAt(96), kPointerSlack);
  // Below 96 DPI the slack does not shrink: 72 DPI would scale it to three quarters, but it keeps
  // its full value.
  EXPECT_EQ(PointerSlackAt(72), kPointerSlack);
  EXPECT_EQ(PointerSlackAt(192), 2 * kPointerSlack);
  // 144 / 96 is one and a half. The multiplication comes first so that integer division rounds
  // only once, at the end; 3 / 2 on its own would be 1.
  EXPECT_EQ(PointerSlackAt(144), kPointerSlack * 3 / 2);
}

// Runs SaverOptions over a map in place of the registry. SaverOptions asks the callback for one
// setting at a time, by name, so a map entry that no setting names is never looked at.
StartOptions Read(const std::map<std::string, std::string>& registry) {
  return SaverOptions([&](const SaverSetting& setting) -> std::optional<std::string> {
    const auto found = registry.find(std::string(setting.name));
    // A missing value is nullopt, which differs from a value that is there but empty; the speed
    // test below passes an empty one.
    if (found == registry.end()) return std::nullopt;
    return found->second;
  });
}

TEST(WindowsSaverSettings, NoValuesGiveTheDefaults) {
  const StartOptions options = Read({});
  const StartOptions defaults;
  EXPECT_EQ(options.speed, defaults.speed);
  EXPECT_EQ(options.fit, defaults.fit);
  EXPECT_EQ(options.palette, defaults.palette);
  EXPECT_FALSE(options.mix);
  // The texts come in a fixed order of speed, fit, palette, mix, with flags as "0" or "1". The
  // round-trip test below relies on the same order.
  EXPECT_EQ(SaverValues(options), (std::vector<std::string>{"1", "0", "pc", "0"}));
}

TEST(WindowsSaverSettings, EachValueAsTheOptionWordTakesIt) {
  // The palette's name is matched whatever its case, while the value names are looked up in the
  // map exactly as spelled here.
  const StartOptions options = Read({{"Speed", "2.5"}, {"Fit", "1"}, {"Palette", "MONO"}, {"Mix", "1"}});
  EXPECT_EQ(options.speed, 2.5);
  EXPECT_TRUE(options.fit);
  EXPECT_TRUE(options.mix);
  EXPECT_EQ(options.palette, Palette::kMono);
  EXPECT_EQ(Read({{"Palette", "terminal"}}).palette, Palette::kTerminal);
  EXPECT_EQ(Read({{"Palette", "amber"}}).palette, Palette::kAmber);
  // A flag is read as a number, and one other than 0, here 7, turns it on.
  EXPECT_TRUE(Read({{"Fit", "7"}}).fit);
  EXPECT_FALSE(Read({{"Fit", "0"}}).fit);
}

TEST(WindowsSaverSettings, AValueTheOptionWordRefusesLeavesTheDefault) {
  // Each value fails for its own reason: 11 is above the highest speed of 10, "yes" is not a
  // number and "blue" is no palette. One refused value must not stop the others from being read.
  const StartOptions options =
      Read({{"Speed", "11"}, {"Fit", "yes"}, {"Palette", "blue"}, {"Seed", "7"}, {"Unknown", "1"}});
  const StartOptions defaults;
  EXPECT_EQ(options.speed, defaults.speed);
  EXPECT_FALSE(options.fit);
  EXPECT_EQ(options.palette, defaults.palette);
  EXPECT_FALSE(options.seed) << "only the settings are read";
  // "1e1" would be 10 and within range, so it is refused for its form. 0.05 and 10.01 lie just
  // outside the bounds, and the two checks after this loop show that 0.1 and 10 themselves are
  // taken.
  for (const char* speed : {"0.05", "-1", "", "1e1", "fast", "10.01"}) EXPECT_EQ(Read({{"Speed", speed}}).speed, 1.0);
  EXPECT_EQ(Read({{"Speed", "0.1"}}).speed, 0.1);
  EXPECT_EQ(Read({{"Speed", "10"}}).speed, 10.0);
}

// Checks the two tables against each other in both directions. The first loop wants a real option
// word of the screensaver's edition behind each setting; the second wants a setting for each such
// word. A word newly given to Edition::kScr therefore fails here until kSaverSettings has an entry
// for it.
TEST(WindowsSaverSettings, ASettingForEveryOptionWordTheScreensaverTakes) {
  for (const SaverSetting& setting : kSaverSettings) {
    const OptionWord* word = FindOptionWord(setting.optionWord);
    // Has to be an ASSERT, since the next lines go through the pointer.
    ASSERT_NE(word, nullptr) << setting.optionWord;
    EXPECT_TRUE(word->editions.Takes(Edition::kScr)) << setting.optionWord;
    // A setting is a flag exactly when its option word names no value.
    EXPECT_EQ(setting.flag, word->valueName.empty()) << setting.optionWord;
  }
  for (const OptionWord& word : kOptionWords) {
    if (!word.editions.Takes(Edition::kScr)) continue;
    bool kept = false;
    for (const SaverSetting& setting : kSaverSettings) kept = kept || setting.optionWord == word.name;
    EXPECT_TRUE(kept) << word.name << " is taken by the screensaver but kept in no registry value";
  }
}

TEST(WindowsSaverSettings, WhatIsWrittenReadsBackTheSame) {
  StartOptions options;
  for (double speed : {0.1, 0.25, 0.5, 1.0, 1.5, 2.0, 3.3, 10.0}) {
    for (Palette palette : {Palette::kPc, Palette::kTerminal, Palette::kMono, Palette::kGreen, Palette::kAmber}) {
      for (bool fit : {false, true}) {
        options.speed = speed;
        options.palette = palette;
        options.fit = fit;
        // Mix is the opposite of fit in each round, so two flags written or read in each other's
        // place would show.
        options.mix = !fit;
        const std::vector<std::string> values = SaverValues(options);
        std::map<std::string, std::string> registry;
        // SaverValues gives bare texts without names; index i pairs a text with its setting, so
        // both must keep the same order and length.
        for (std::size_t i = 0; i < kSaverSettings.size(); ++i) {
          registry[std::string(kSaverSettings[i].name)] = values[i];
        }
        const StartOptions back = Read(registry);
        // Compared exactly: 0.1 and 3.3 have no exact binary form, so the text must carry enough
        // digits to parse back to the very same double.
        EXPECT_EQ(back.speed, speed) << values[0];
        EXPECT_EQ(back.palette, palette) << values[2];
        EXPECT_EQ(back.fit, fit);
        EXPECT_EQ(back.mix, !fit);
      }
    }
  }
  EXPECT_EQ(SpeedText(0.25), "0.25");
  EXPECT_EQ(SpeedText(2.0), "2");
}

// One monitor with the plan and placement expected for it. The target is in device pixels, the
// grid in character cells.
struct PlacementCase {
  const char* what;
  SaverWindow window;
  bool fit;
  ScreenSize grid;   // the grid planned
  int scale;         // device pixels a font pixel
  PixelRect target;  // the picture with the orbit's room, in the window
};

TEST(WindowsSaverPlacement, TheGridForThePrimaryMonitorAtAWholeScaleWithTheOrbitsRoom) {
  // Cells are 9x16 font pixels and the orbit's room adds 6 each way, so 80x25 needs 726x406. On
  // 1920x1080 scale 2 gives 1452x812, and scale 3 would be 2178 wide; the margins are (1920 -
  // 1452) / 2 = 234 and (1080 - 812) / 2 = 134. Fitted at scale 1, 212 columns take 1908 + 6 =
  // 1914 pixels, while 213 would take 1923.
  const std::vector<PlacementCase> cases = {
      {"1920x1080, the mode's own screen", {1920, 1080, 96}, false, {80, 25}, 2, {234, 134, 1452, 812}},
      {"1024x768", {1024, 768, 96}, false, {80, 25}, 1, {149, 181, 726, 406}},
      {"3840x2160 at 150 %", {3840, 2160, 144}, false, {80, 25}, 5, {105, 65, 3630, 2030}},
      {"fitted to 1920x1080", {1920, 1080, 96}, true, {212, 67}, 1, {0, 0, 1920, 1080}},
      {"fitted at 200 %: cells of 18x32 device pixels", {1920, 1080, 192}, true, {106, 33}, 2, {0, 0, 1920, 1080}},
      {"fitted to 3840x2160 at 96 DPI: within 255 columns", {3840, 2160, 96}, true, {212, 67}, 2, {0, 0, 3840, 2160}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowPlan plan = PlanSaver(c.window, c.fit);
    // Only a fitted plan carries a grid of its own; otherwise the grid is the text mode's, 80x25.
    const ScreenSize grid = plan.fitted ? plan.grid : ScreenSize{kColumns, 25};
    EXPECT_EQ(grid, c.grid);
    const SaverPlacement first = PlaceSaverPicture(c.window, plan, grid);
    EXPECT_FALSE(first.shrunk);
    EXPECT_EQ(first.picture.scale, c.scale);
    EXPECT_EQ(first.target, c.target);
    // Every step of the orbit moves the grid inside the picture by its
    // offset, within the room kept, and the picture stays where it is.
    for (long long step = 0; step < kOrbitSteps; ++step) {
      const OrbitOffset orbit = OrbitAt(step);
      const SaverPlacement at = PlaceSaverPicture(c.window, plan, grid, orbit);
      EXPECT_EQ(at.target, c.target) << step;
      EXPECT_EQ(at.picture.gridX, first.picture.gridX + orbit.x) << step;
      EXPECT_EQ(at.picture.gridY, first.picture.gridY + orbit.y) << step;
      EXPECT_LE(at.picture.gridX + grid.columns * kCellWidth, at.picture.width) << step;
      EXPECT_LE(at.picture.gridY + grid.rows * kCellHeight, at.picture.height) << step;
    }
  }
}

TEST(WindowsSaverPlacement, APreviewShowsThePrimaryMonitorsGridShrunkInItsMiddle) {
  const WindowPlan plan = PlanSaver({1920, 1080, 96}, true);
  // The plan is made for the monitor and the placement for the small preview window, so the
  // preview keeps the full screen's grid instead of planning one for 152x112.
  const SaverPlacement placement = PlaceSaverPicture({152, 112, 96}, plan, plan.grid, OrbitAt(7));
  EXPECT_TRUE(placement.shrunk);
  EXPECT_EQ(placement.picture.scale, 1);
  const PixelRect& target = placement.target;
  EXPECT_EQ(target.width, 152) << "the picture is wider than high";
  // The shrunk height is rounded to whole pixels, hence the tolerance of one. A picture of
  // 1920x1080 would come to 152 * 1080 / 1920 = 85.5.
  EXPECT_NEAR(target.height, 152.0 * placement.picture.height / placement.picture.width, 1.0);
  EXPECT_EQ(target.x, 0);
  EXPECT_EQ(target.y, (112 - target.height) / 2);
  EXPECT_EQ(placement, PlaceSaverPicture({152, 112, 96}, plan, plan.grid, {})) << "no orbit in a preview";
}

TEST(WindowsSaverPlacement, AMonitorSmallerThanThePictureShowsItShrunkWhole) {
  // A second monitor of 720x400 beside a primary of 1920x1080.
  const WindowPlan plan = PlanSaver({1920, 1080, 96}, false);
  // The grid alone is exactly 720x400, but with the orbit's room the picture is 726x406 and has to
  // shrink. 400 / 406 is less than 720 / 726, so the height decides, and the width comes to about
  // 715.
  const SaverPlacement placement = PlaceSaverPicture({720, 400, 96}, plan, {80, 25});
  EXPECT_TRUE(placement.shrunk);
  EXPECT_GE(placement.target.x, 0);
  EXPECT_GE(placement.target.y, 0);
  EXPECT_LE(placement.target.x + placement.target.width, 720);
  EXPECT_LE(placement.target.y + placement.target.height, 400);
  EXPECT_EQ(placement.target.height, 400) << "its height the tighter";
  // One that holds it exactly shows it as it is.
  EXPECT_FALSE(PlaceSaverPicture({726, 406, 96}, plan, {80, 25}).shrunk);
}

}  // namespace
}  // namespace whirligo
