// The screensaver as Windows runs it: build/windows/whirligo.scr under Wine
// on an X server of the test's own (Xvfb, 1280x1024), with the arguments
// the Screen Saver Settings page gives it, looked at in screenshots of the
// screen and driven by the keyboard and pointer of XTEST.
//
// The tests share a Wine prefix of their own (build/wine-saver-prefix, made
// by a fixture) and take turns in it: each starts its own Wine server for
// its own X server and ends it. Where Wine or the .scr is missing the tests
// say so and are skipped; in CI (CI=true) that is a failure.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../emulators/x_session.h"
#include "skip_without.h"

namespace whirligo::emulators {
namespace {

// Wine starts slowly, on a loaded machine more so.
constexpr auto kStart = 60s;
constexpr auto kEnd = 30s;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The burn-in orbit's room at one device pixel a font pixel: the mode's
// 720x400 picture is 726x406.
constexpr int kOrbitRoom = 6;
constexpr int kPictureWidth = 720 + kOrbitRoom;
constexpr int kPictureHeight = 400 + kOrbitRoom;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// The preview's parent window (tests/windows/preview_parent.cpp): where it
// stands and its colour.
constexpr int kParentLeft = 40;
constexpr int kParentTop = 30;
constexpr std::uint32_t kParentColour = 0x123456;

const std::set<std::uint32_t> kVgaColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

// Why the tests cannot run here, or "".
std::string Missing() {
  if (std::system("command -v wine >/dev/null && command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) {
    return "wine, Xvfb or xdotool not found (Debian packages wine, wine64, xvfb, xdotool)";
  }
  for (const char* path : {WHIRLIGO_WINDOWS_SCR, WHIRLIGO_PREVIEW_PARENT}) {
    if (!Exists(path)) return std::string(path) + " not built (make windows)";
  }
  return "";
}

#define SKIP_WITHOUT_WINE() WHIRLIGO_SKIP_WITHOUT(Missing())

// Every pixel of the box of an image whose colour is not black: the
// picture, whose background is never black in the PC's colours.
Box Lit(const Image& image, int left = 0, int top = 0, int right = -1, int bottom = -1) {
  if (right < 0) right = image.width;
  if (bottom < 0) bottom = image.height;
  Box box{right, bottom, left, top};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (image.At(x, y) == kBlack) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

std::set<std::uint32_t> Colours(const Image& image, const Box& box) {
  std::set<std::uint32_t> colours;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) colours.insert(image.At(x, y));
  }
  return colours;
}

// The share of the pixels of a row (or a column) of the box that are white.
double WhiteInRow(const Image& image, const Box& box, int y) {
  int white = 0;
  for (int x = box.left; x < box.right; ++x) white += image.At(x, y) == kWhite ? 1 : 0;
  return static_cast<double>(white) / (box.right - box.left);
}
double WhiteInColumn(const Image& image, const Box& box, int x) {
  int white = 0;
  for (int y = box.top; y < box.bottom; ++y) white += image.At(x, y) == kWhite ? 1 : 0;
  return static_cast<double>(white) / (box.bottom - box.top);
}

// The frame's double rules in white: along the top and bottom cell rows
// (the top one broken by the clock) and down the left and right columns.
bool HoldsTheFrame(const Image& image, const Box& box) {
  // The grid stands in the room the orbit leaves, at its offset.
  const auto anyRow = [&](int from, double share) {
    for (int y = from; y < from + 16 + kOrbitRoom; ++y) {
      if (WhiteInRow(image, box, y) >= share) return true;
    }
    return false;
  };
  const auto anyColumn = [&](int from) {
    for (int x = from; x < from + 9 + kOrbitRoom; ++x) {
      if (WhiteInColumn(image, box, x) >= 0.9) return true;
    }
    return false;
  };
  return anyRow(box.top, 0.6) && anyRow(box.bottom - 16 - kOrbitRoom, 0.9) && anyColumn(box.left) &&
         anyColumn(box.right - 9 - kOrbitRoom);
}

// A Wine server of the prefix's own for an X server of the test's own, and
// the programs run there.
class SaverSession {
 public:
  SaverSession() {
    x_.AddEnvironment("WINEPREFIX=" WHIRLIGO_SAVER_PREFIX);
    x_.AddEnvironment("WINEDEBUG=-all");
    // A server left in the prefix (by a test stopped before its end) has
    // another X server: it goes first. The prefix is the tests' own.
    x_.Run({"wineserver", "-k"});
    x_.Run({"wineserver", "-w"});
    x_.AtEnd({"wineserver", "-k"});
    // No settings kept from an earlier test.
    Registry({"delete", "HKCU\\Software\\Whirligo", "/f"});
  }

  XSession& X() { return x_; }

  std::unique_ptr<Process> Start(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::string& log) {
    std::vector<std::string> argv = {"wine", program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return std::make_unique<Process>(argv, x_.Environment(), x_.Path(log));
  }
  // The preview's parent window (tests/windows/preview_parent.cpp), its
  // commands read from `commands` in the session's folder; its handle.
  std::unique_ptr<Process> Parent(int width, int height, const std::string& commands, std::string* handle) {
    const std::string log = commands + ".log";
    auto parent =
        Start(WHIRLIGO_PREVIEW_PARENT, {std::to_string(width), std::to_string(height), "Z:" + x_.Path(commands)}, log);
    WaitFor([&] { return x_.ReadFile(log).find('\n') != std::string::npos; }, kStart);
    const std::string line = x_.ReadFile(log);
    *handle = line.substr(0, line.find_first_of("\r\n"));
    return parent;
  }
  std::unique_ptr<Process> Saver(const std::vector<std::string>& arguments) {
    return Start(WHIRLIGO_WINDOWS_SCR, arguments, "saver.log");
  }

  // `wine reg` with these arguments; its status.
  int Registry(std::vector<std::string> arguments, std::string* output = nullptr) {
    arguments.insert(arguments.begin(), {"wine", "reg"});
    return x_.Run(arguments, output);
  }

  Image Screen() { return x_.Screenshot("root"); }

  // Waits for the whole screensaver's picture: a box of the PC's colours
  // with the frame in it; returns the screenshot.
  Image WaitForPicture(const std::function<bool(const Image&, const Box&)>& also = nullptr) {
    Image shot;
    WaitFor(
        [&] {
      shot = Screen();
      if (shot.width != kScreenWidth) return false;
      const Box box = Lit(shot);
      return !box.Empty() && HoldsTheFrame(shot, box) && (!also || also(shot, box));
        },
        kStart);
    return shot;
  }

  // The X windows of a name, as xdotool lists them.
  std::string WindowsNamed(const std::string& name) {
    std::string ids;
    x_.Run({"xdotool", "search", "--onlyvisible", "--name", name}, &ids);
    return ids;
  }

  // Waits until the screen differs from what it was `times` times: the
  // saver has gone on drawing, so it has read the input sent before.
  bool WaitForFrames(int times) {
    Image last = Screen();
    for (int i = 0; i < times; ++i) {
      if (!WaitFor(
              [&] {
        Image next = Screen();
        if (next.width == 0 || next == last) return false;
        last = std::move(next);
        return true;
              },
              10s)) {
        return false;
      }
    }
    return true;
  }

 private:
  XSession x_;
};

bool Ends(Process& process) {
  return WaitFor([&] { return !process.Running(); }, kEnd);
}

TEST(WindowsSaver, FullScreenInThePcsColoursEndingOnAKey) {
  SKIP_WITHOUT_WINE();
  SaverSession session;
  const auto saver = session.Saver({"/s"});
  const Image shot = session.WaitForPicture();
  const Box box = Lit(shot);
  ASSERT_TRUE(HoldsTheFrame(shot, box)) << session.X().ReadFile("saver.log");
  // The mode's 720x400 with the orbit's room, at the largest whole scale,
  // in the middle of the screen.
  EXPECT_EQ(box.right - box.left, kPictureWidth);
  EXPECT_EQ(box.bottom - box.top, kPictureHeight);
  EXPECT_EQ(box.left, (kScreenWidth - kPictureWidth) / 2);
  EXPECT_EQ(box.top, (kScreenHeight - kPictureHeight) / 2);
  const std::set<std::uint32_t> colours = Colours(shot, {0, 0, kScreenWidth, kScreenHeight});
  EXPECT_GE(colours.size(), 3u);
  for (std::uint32_t colour : colours) EXPECT_TRUE(kVgaColours.contains(colour)) << std::hex << colour;
  EXPECT_FALSE(session.WindowsNamed("^Whirligo$").empty()) << "its window";
  session.X().Key("x");
  ASSERT_TRUE(Ends(*saver));
  EXPECT_EQ(saver->ExitStatus(), 0);
}

TEST(WindowsSaver, EveryFormOfTheRunArgument) {
  SKIP_WITHOUT_WINE();
  SaverSession session;
  for (const char* form : {"-s", "/S", "-S"}) {
    SCOPED_TRACE(form);
    const auto saver = session.Saver({form});
    const Image shot = session.WaitForPicture();
    ASSERT_EQ(Lit(shot).right - Lit(shot).left, kPictureWidth) << session.X().ReadFile("saver.log");
    session.X().Key("space");
    ASSERT_TRUE(Ends(*saver));
    EXPECT_EQ(saver->ExitStatus(), 0);
  }
}

TEST(WindowsSaver, APointerMoveOfTwoPixelsEndsNothingAndOneOfFiftyEndsIt) {
  SKIP_WITHOUT_WINE();
  SaverSession session;
  const auto saver = session.Saver({"/s"});
  session.WaitForPicture();
  for (const char* move : {"2", "-2"}) {
    ASSERT_EQ(session.X().Run({"xdotool", "mousemove_relative", "--sync", "--", move, "0"}), 0);
    ASSERT_TRUE(session.WaitForFrames(2));
    ASSERT_TRUE(saver->Running()) << "ended by a move of " << move << " pixels";
  }
  ASSERT_EQ(session.X().Run({"xdotool", "mousemove_relative", "--sync", "--", "0", "50"}), 0);
  ASSERT_TRUE(Ends(*saver));
  EXPECT_EQ(saver->ExitStatus(), 0);
}

TEST(WindowsSaver, AClickEndsIt) {
  SKIP_WITHOUT_WINE();
  SaverSession session;
  const auto saver = session.Saver({"/s"});
  session.WaitForPicture();
  session.X().Run({"xdotool", "click", "1"});
  ASSERT_TRUE(Ends(*saver));
  EXPECT_EQ(saver->ExitStatus(), 0);
}

// The parent's client area at (kParentLeft, kParentTop) of this size
// holds the picture: none of the parent's colour, the PC's colours.
bool PreviewCovers(const Image& shot, int width, int height) {
  if (shot.width != kScreenWidth) return false;
  const Box area{kParentLeft, kParentTop, kParentLeft + width, kParentTop + height};
  const std::set<std::uint32_t> colours = Colours(shot, area);
  return !colours.contains(kParentColour) && colours.size() >= 3;
}

TEST(WindowsSaver, APreviewDrawsInItsParentFollowsItsSizeAndEndsWithIt) {
  SKIP_WITHOUT_WINE();
  for (const bool colon : {false, true}) {
    SCOPED_TRACE(colon ? "/p:HWND" : "/p HWND");
    SaverSession session;
    std::string handle;
    const auto parent = session.Parent(320, 200, "parent-commands", &handle);
    ASSERT_FALSE(handle.empty());
    const auto saver =
        session.Saver(colon ? std::vector<std::string>{"/p:" + handle} : std::vector<std::string>{"/p", handle});
    Image shot;
    ASSERT_TRUE(WaitFor([&] { return PreviewCovers(shot = session.Screen(), 320, 200); }, kStart))
        << session.X().ReadFile("saver.log");
    // Inside the parent's area alone.
    EXPECT_TRUE(Lit(shot, kParentLeft + 320, 0, kScreenWidth, kScreenHeight).Empty());
    EXPECT_TRUE(Lit(shot, 0, kParentTop + 200, kScreenWidth, kScreenHeight).Empty());
    // The parent grows: the preview with it.
    session.X().WriteFile("parent-commands", "size 480 300\n");
    // The parent removes a command's file once it has carried it out: the
    // next command is written only after that, or the removal takes it too.
    ASSERT_TRUE(WaitFor([&] { return !session.X().Exists("parent-commands"); }, 20s));
    ASSERT_TRUE(WaitFor([&] { return PreviewCovers(session.Screen(), 480, 300); }, 20s));
    EXPECT_TRUE(saver->Running());
    session.X().WriteFile("parent-commands", "close\n");
    ASSERT_TRUE(Ends(*saver));
    EXPECT_EQ(saver->ExitStatus(), 0);
    EXPECT_TRUE(parent->Running()) << "the window went, not its program";
  }
}

constexpr char kDialogTitle[] = "Whirligo Screensaver Settings";

TEST(WindowsSaver, TheSettingsDialogForEveryOtherArgument) {
  SKIP_WITHOUT_WINE();
  SaverSession session;
  std::string handle;
  const auto owner = session.Parent(200, 100, "owner-commands", &handle);
  ASSERT_FALSE(handle.empty());
  const std::vector<std::vector<std::string>> forms = {{"/c"}, {"/c:" + handle}, {}, {"-C"}, {"/a"}, {"/p"}, {"42"}};
  for (const std::vector<std::string>& form : forms) {
    SCOPED_TRACE(form.empty() ? "no argument" : form[0]);
    const auto saver = session.Saver(form);
    std::string dialog;
    ASSERT_TRUE(WaitFor([&] { return !(dialog = session.WindowsNamed(kDialogTitle)).empty(); }, kStart))
        << session.X().ReadFile("saver.log");
    dialog = dialog.substr(0, dialog.find('\n'));
    session.X().Run({"xdotool", "windowfocus", "--sync", dialog});
    session.X().Key("Escape");
    ASSERT_TRUE(Ends(*saver));
    EXPECT_EQ(saver->ExitStatus(), 0);
    std::string kept;
    EXPECT_NE(session.Registry({"query", "HKCU\\Software\\Whirligo"}, &kept), 0) << "Cancel keeps nothing: " << kept;
  }
}

TEST(WindowsSaver, TheDialogsOkKeepsTheSettingsAndTheRunTakesThem) {
  SKIP_WITHOUT_WINE();
  SaverSession session;
  {
    const auto saver = session.Saver({"/c"});
    std::string dialog;
    ASSERT_TRUE(WaitFor([&] { return !(dialog = session.WindowsNamed(kDialogTitle)).empty(); }, kStart));
    dialog = dialog.substr(0, dialog.find('\n'));
    session.X().Run({"xdotool", "windowfocus", "--sync", dialog});
    session.X().Key("Return");
    ASSERT_TRUE(Ends(*saver));
    EXPECT_EQ(saver->ExitStatus(), 0);
    std::string kept;
    ASSERT_EQ(session.Registry({"query", "HKCU\\Software\\Whirligo"}, &kept), 0);
    EXPECT_NE(kept.find("Palette    REG_SZ    pc"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Speed    REG_SZ    1"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Fit    REG_DWORD    0x0"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Mix    REG_DWORD    0x0"), std::string::npos) << kept;
  }
  // Mono: grey and white ink on black (grey where a panel's ink is black).
  ASSERT_EQ(session.Registry({"add", "HKCU\\Software\\Whirligo", "/v", "Palette", "/t", "REG_SZ", "/d", "mono", "/f"}),
            0);
  {
    const auto saver = session.Saver({"/s"});
    const Image shot = session.WaitForPicture();
    const std::set<std::uint32_t> mono = {kBlack, 0xAAAAAA, kWhite};
    for (std::uint32_t colour : Colours(shot, {0, 0, shot.width, shot.height})) {
      EXPECT_TRUE(mono.contains(colour)) << std::hex << colour;
    }
    session.X().Key("x");
    ASSERT_TRUE(Ends(*saver));
  }
  // Fit: the screen's whole size.
  ASSERT_EQ(session.Registry({"add", "HKCU\\Software\\Whirligo", "/v", "Palette", "/t", "REG_SZ", "/d", "pc", "/f"}),
            0);
  ASSERT_EQ(session.Registry({"add", "HKCU\\Software\\Whirligo", "/v", "Fit", "/t", "REG_DWORD", "/d", "1", "/f"}), 0);
  {
    const auto saver = session.Saver({"/s"});
    const Image shot = session.WaitForPicture();
    const Box box = Lit(shot);
    EXPECT_EQ(box.right - box.left, kScreenWidth);
    EXPECT_EQ(box.bottom - box.top, kScreenHeight);
    session.X().Key("x");
    ASSERT_TRUE(Ends(*saver));
  }
}

}  // namespace
}  // namespace whirligo::emulators
