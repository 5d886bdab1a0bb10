// The main body every native edition shares, with a scripted device: the
// order in which a refusal, a missing screen, the run and a device that
// ends the run itself decide the exit status, and what each edition's user
// is told.
#include "app/edition_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

// A scripted device whose run ends as a signal would end it, or that ends
// as its edition's Finish would.
class EndingDevice : public ScriptedDevice {
 public:
  explicit EndingDevice(int endWith, int finishWith) : endWith_(endWith), finishWith_(finishWith) {}
  std::string ReadKey(const ScreenGrid& grid) override {
    if (endWith_ != 0) throw DeviceEnded(endWith_);
    return ScriptedDevice::ReadKey(grid);
  }
  int Finish(const ScreenGrid& /*grid*/, int /*row*/, int /*column*/) override { return finishWith_; }

 private:
  int endWith_;
  int finishWith_;
};

struct EditionRun {
  int status = -1;
  std::vector<std::string> errorLines;
  int devicesMade = 0;
};

EditionRun RunWith(std::vector<std::string_view> arguments, bool hasScreen, int endWith = 0, const char* kept = nullptr,
                   Edition edition = Edition::kTerminal) {
  EditionRun run;
  EditionStart start;
  start.edition = edition;
  start.kept = kept;
  start.arguments = std::move(arguments);
  start.errorLine = [&](const std::string& line) { run.errorLines.push_back(line); };
  start.hasScreen = [=] { return hasScreen; };
  start.noScreen = "no screen here";
  run.status = RunEdition(start, [&](const StartOptions& /*options*/) {
    ++run.devicesMade;
    auto device = std::make_unique<EndingDevice>(endWith, 7);
    device->QueueKey("\x1b");
    return device;
  });
  return run;
}

TEST(EditionMainTest, TheStatusAndWhatTheUserIsTold) {
  const struct {
    const char* name;
    std::vector<std::string_view> arguments;
    bool hasScreen;
    int endWith;
    const char* kept;
    Edition edition;
    int status;
    int devicesMade;
    std::string errorLine;  // "" for none
  } cases[] = {
      {"a run to its end: the device's Finish", {}, true, 0, nullptr, Edition::kTerminal, 7, 1, ""},
      {"a refusal first, screen or not",
       {"--sped"},
       false,
       0,
       nullptr,
       Edition::kTerminal,
       2,
       0,
       "whirligo: unknown option word '--sped'; see whirligo --help"},
      {"a word the edition does not take",
       {"--scale=2"},
       true,
       0,
       nullptr,
       Edition::kWindowsConsole,
       2,
       0,
       "whirligo: option word '--scale=2' has no effect in the Windows console; see whirligo --help"},
      {"a bad kept word",
       {},
       true,
       0,
       "--speed=0",
       Edition::kTerminal,
       2,
       0,
       "whirligo: WHIRLIGO_OPTIONS: option word '--speed=0': the speed is a number from 0.1 to 10; see whirligo "
       "--help"},
      {"no screen", {}, false, 0, nullptr, Edition::kTerminal, 1, 0, "no screen here"},
      {"the help needs no screen", {"--help"}, false, 0, nullptr, Edition::kTerminal, 7, 1, ""},
      {"the version needs none", {"--version"}, false, 0, nullptr, Edition::kWindowsConsole, 7, 1, ""},
      {"a device that ends the run", {}, true, 130, nullptr, Edition::kTerminal, 130, 1, ""},
  };
  for (const auto& c : cases) {
    const EditionRun run = RunWith(c.arguments, c.hasScreen, c.endWith, c.kept, c.edition);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.devicesMade, c.devicesMade) << c.name;
    EXPECT_EQ(run.errorLines, c.errorLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.errorLine})
        << c.name;
  }
}

}  // namespace
}  // namespace whirligo
