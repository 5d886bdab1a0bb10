// The terminal device's own loop on a pseudo-terminal of the test's own:
// the orders in which a key, an answer, a signal and a due frame can meet,
// each read through ReadKey as the main loop reads it. Each case runs in a
// child of its own, in a session of its own with the pty as its
// controlling terminal (the device takes the terminal only in the
// foreground), and the child holds the terminal's side too: it types, and
// reads what the device writes.
#include "terminal/terminal_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace whirligo {
namespace {

using std::chrono::milliseconds;

// The terminal's side of the device's pty, in the child.
class PtyScene {
 public:
  PtyScene() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Fail("no pty");
    const char* name = ptsname(master_);
    if (name == nullptr || setsid() < 0) Fail("no session");
    const int slave = open(name, O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) Fail("no controlling terminal");
    Resize(80, 25);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    setenv("TERM", "xterm-256color", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
  }

  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "FAILED: %s\n", why.c_str());
    std::fflush(stderr);
    _exit(1);
  }
  static void Expect(bool holds, const std::string& what) {
    if (!holds) Fail(what);
  }

  void Type(const std::string& bytes) const {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Fail("typing");
  }
  void Resize(int columns, int rows) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // What the device wrote since the last look.
  std::string Drain() {
    std::string output;
    char bytes[65536];
    for (ssize_t got; (got = read(master_, bytes, sizeof bytes)) > 0;)
      output.append(bytes, static_cast<std::size_t>(got));
    written_ += output;
    return output;
  }

  // Passes through ReadKey until one brings a key, at most `passes` of
  // them; the key, or "" when none came.
  std::string NextKey(TerminalDevice& device, int passes = 1000) {
    for (int pass = 0; pass < passes; ++pass) {
      const std::string key = device.ReadKey(grid_);
      Drain();
      if (!key.empty()) return key;
    }
    return std::string();
  }

  TerminalDevice& Device() { return device_; }
  const std::string& Written() const { return written_; }

 private:
  int master_ = -1;
  std::string written_;
  ScreenGrid grid_;
  TerminalDevice device_{{.speed = 1.0, .palette = Palette::kPc, .fit = true, .screensaver = false}};
};

// Opens the device and lets the terminal answer its questions, as a modern
// terminal does; then one frame is on the screen.
void Started(PtyScene& scene) {
  scene.Device().ReadKey(ScreenGrid{});
  scene.Drain();
  PtyScene::Expect(scene.Written().find("\x1b[c") != std::string::npos, "the questions were asked");
  scene.Type("\x1b[?2026;2$y\x1b[1;2R\x1b[?62;22c");
}

// Each case as the child's whole run: 0 when it held.
template <typename Case>
void InAChild(Case scene) {
  EXPECT_EXIT(
      {
        PtyScene pty;
        Started(pty);
        scene(pty);
        pty.Device().Close();
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TerminalDeviceTest, AnAnswerAndAKeyInOneReadGiveTheKeyAlone) {
  InAChild([](PtyScene& pty) {
    pty.Type("\x1b[?2026;2$yx\x1b[?62c");
    PtyScene::Expect(pty.NextKey(pty.Device()) == "x", "the key behind the answer");
    pty.Type("y");
    PtyScene::Expect(pty.NextKey(pty.Device()) == "y", "the next key");
  });
}

TEST(TerminalDeviceTest, AResizeAndAKeyTogether) {
  InAChild([](PtyScene& pty) {
    pty.Type("z");
    pty.Resize(100, 30);  // the terminal sends SIGWINCH to the display
    PtyScene::Expect(pty.NextKey(pty.Device()) == "z", "the key with the signal");
    const ScreenSize size = pty.Device().ScreenSizeFor(25);
    PtyScene::Expect(size.columns == 100 && size.rows == 30, "the new size taken");
  });
}

// A key that came while no pass ran, and the frame due by then: the first
// ReadKey shows the frame and gives the key.
TEST(TerminalDeviceTest, ADueFrameAndAKeyInOnePass) {
  InAChild([](PtyScene& pty) {
    PtyScene::Expect(pty.NextKey(pty.Device(), 200).empty(), "no key before one is typed");
    pty.Type("k");
    std::this_thread::sleep_for(Pace::kFrame * 2);
    const std::size_t before = pty.Written().size();
    ScreenGrid grid;
    grid.at(3, 3).code = 'W';
    PtyScene::Expect(pty.Device().ReadKey(grid) == "k", "the key in the pass that shows the frame");
    pty.Drain();
    PtyScene::Expect(pty.Written().find('W', before) != std::string::npos, "the frame shown");
  });
}

// More keys than wait at once: the first four, Esc kept behind them.
TEST(TerminalDeviceTest, KeysBeyondTheQueueAreDroppedButEscIsNot) {
  InAChild([](PtyScene& pty) {
    pty.Type("abcdef\x1b");
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i) keys.push_back(pty.NextKey(pty.Device()));
    PtyScene::Expect(keys == std::vector<std::string>{"a", "b", "c", "d", "\x1b"}, "a b c d Esc");
  });
}

// An ending signal ends the loop at once, with the terminal given back,
// even with keys waiting.
TEST(TerminalDeviceTest, AnEndingSignalWinsOverWaitingKeys) {
  InAChild([](PtyScene& pty) {
    pty.Type("abc");
    raise(SIGTERM);
    try {
      pty.NextKey(pty.Device());
      PtyScene::Fail("no end");
    } catch (const TerminalEnded& ended) {
      PtyScene::Expect(ended.status == 128 + SIGTERM, "status 128 + SIGTERM");
    }
    pty.Drain();
    PtyScene::Expect(pty.Written().find("\x1b[?1049l") != std::string::npos, "the terminal given back");
  });
}

}  // namespace
}  // namespace whirligo
