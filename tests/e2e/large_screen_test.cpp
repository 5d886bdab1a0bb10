// Large fitted screens and window drags on a terminal of the test's own,
// read through a model of what the terminal shows, and in tmux: a whole
// frame at 400x120 and 1000x400 with every cell inside the screen, and a
// drag of thirty sizes that shows whole frames of the screen as it was and
// then one layout at the size where it stops.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "own_terminal.h"
#include "screen_reading.h"
#include "terminal_model.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using Size = std::pair<int, int>;  // columns, rows

// The end of a frame: frames come inside synchronized-output marks.
constexpr std::string_view kFrameEnd = "\x1b[?2026l";
// A size is laid out once it has held still this long (and the frame after).
constexpr auto kQuietTime = std::chrono::milliseconds(150);

// The first whole frame on the lines: its corner ╔, the ╗ on its row and the
// ╚ below, and a right frame between them (FrameProblem); its size, or none.
std::optional<Size> WholeFrame(const std::vector<std::string>& lines, std::string* problem = nullptr) {
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::u32string top = Columns(lines[row], static_cast<int>(lines[row].size()));
    const std::size_t left = top.find(U'╔');
    if (left == std::u32string::npos) continue;
    const std::size_t right = top.find(U'╗', left);
    if (right == std::u32string::npos) return std::nullopt;
    std::size_t bottom = row + 1;
    while (bottom < lines.size() && Columns(lines[bottom], static_cast<int>(left) + 1)[left] != U'╚') {
      ++bottom;
    }
    if (bottom == lines.size()) return std::nullopt;
    const int columns = static_cast<int>(right - left) + 1;
    const int rows = static_cast<int>(bottom - row) + 1;
    std::vector<std::string> part;
    for (std::size_t r = row; r <= bottom; ++r) part.push_back(Slice(lines[r], static_cast<int>(left) + 1, columns));
    const std::string wrong = FrameProblem(part, rows, false, columns);
    if (problem != nullptr) *problem = wrong;
    if (!wrong.empty()) return std::nullopt;
    return Size{columns, rows};
  }
  if (problem != nullptr) *problem = "no frame";
  return std::nullopt;
}

// The terminal of the test's own with the model fed from its output.
struct ModelledTerminal {
  explicit ModelledTerminal(PtyOptions options) : terminal(options), model(options.columns, options.rows) {}

  // Feeds the output read so far to the model frame by frame, calling
  // `frame` after each whole frame.
  template <typename Each>
  void FeedFrames(Each&& frame) {
    const std::string& output = terminal.Output();
    for (;;) {
      const std::size_t end = output.find(kFrameEnd, fed);
      if (end == std::string::npos) break;
      const std::size_t next = end + kFrameEnd.size();
      model.Feed(std::string_view(output).substr(fed, next - fed));
      fed = next;
      frame();
    }
  }
  void Resize(int columns, int rows) {
    FeedFrames([] {});
    // What came before the new size is shown at the old one.
    model.Feed(std::string_view(terminal.Output()).substr(fed));
    fed = terminal.Output().size();
    model.Resize(columns, rows);
    terminal.Resize(columns, rows);
  }

  OwnTerminal terminal;
  TerminalModel model;
  std::size_t fed = 0;
};

TEST(LargeScreenEndToEnd, FitAt400x120And1000x400IsAWholeFrameInsideTheScreen) {
  for (const Size& size : {Size{400, 120}, Size{1000, 400}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    {
      SCOPED_TRACE("the test's own terminal");
      PtyOptions options;
      options.columns = size.first;
      options.rows = size.second;
      options.arguments = {"--fit", "--seed=11"};
      ModelledTerminal own(options);
      std::optional<Size> seen;
      std::string problem;
      const bool whole = own.terminal.ReadUntil(
          [&] {
        own.FeedFrames([&] {});
        seen = WholeFrame(own.model.Lines(), &problem);
        return seen == size;
          },
          std::chrono::seconds(10));
      EXPECT_TRUE(whole) << problem;
      EXPECT_EQ(own.model.Outside(), 0);
      // Panels of 38 to 78 columns across (FrameProblem), so many bands of them.
      EXPECT_GE(Interiors(own.model.Lines(), size.second).size(), 2u);
      own.terminal.Type("\x1b");
      ASSERT_TRUE(own.terminal.Ended(std::chrono::seconds(5)));
      EXPECT_EQ(own.terminal.Status(), 0);
    }
    {
      SCOPED_TRACE("tmux");
      TmuxOptions options;
      options.columns = size.first;
      options.rows = size.second;
      TmuxSession session({WHIRLIGO_BINARY, "--fit", "--seed=11"}, options);
      std::string problem;
      EXPECT_TRUE(session.WaitFor([&] { return WholeFrame(session.Lines(), &problem) == size; }, 10s)) << problem;
      session.SendKeys({"Escape"});
      ASSERT_TRUE(session.WaitForExit());
      EXPECT_EQ(session.ExitStatus(), 0);
    }
  }
}

// Thirty sizes 50 ms apart, a cell wider and now and then a row higher each
// time, from 160x50 to 190x63. Every frame is whole and shows the screen of
// 160x50, centred, until the sizes stop; then one layout at 190x63. A size
// that stood longer than the quiet time (the harness running late) may have
// had its own layout.
TEST(LargeScreenEndToEnd, AWindowDragIsOneLayoutWithWholeFramesMeanwhile) {
  PtyOptions options;
  options.columns = 160;
  options.rows = 50;
  options.arguments = {"--fit", "--seed=3"};
  ModelledTerminal own(options);
  std::string problem;
  ASSERT_TRUE(own.terminal.ReadUntil([&] {
    own.FeedFrames([] {});
    return WholeFrame(own.model.Lines(), &problem) == Size{160, 50};
  })) << problem;

  std::set<Size> allowed = {{160, 50}};
  std::vector<std::string> wrong;
  int frames = 0;
  const auto check = [&] {
    ++frames;
    const std::optional<Size> seen = WholeFrame(own.model.Lines(), &problem);
    if (!seen) {
      wrong.push_back("frame " + std::to_string(frames) + ": " + problem);
    } else if (!allowed.contains(*seen)) {
      wrong.push_back("frame " + std::to_string(frames) + ": a layout at " + std::to_string(seen->first) + "x" +
                      std::to_string(seen->second));
    }
  };
  Size size{160, 50};
  auto last = Clock::now();
  for (int i = 1; i <= 30; ++i) {
    own.terminal.ReadUntil(
        [&] {
      own.FeedFrames(check);
      return Clock::now() >= last + std::chrono::milliseconds(50);
        },
        std::chrono::seconds(1));
    const auto now = Clock::now();
    if (now - last >= kQuietTime) allowed.insert(size);
    size = {160 + i, 50 + i * 13 / 30};
    own.Resize(size.first, size.second);
    last = now;
  }
  allowed.insert(size);
  ASSERT_TRUE(own.terminal.ReadUntil([&] {
    own.FeedFrames(check);
    return WholeFrame(own.model.Lines()) == size && Clock::now() > last + kQuietTime;
  })) << problem;
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " frames wrong, the first: " << wrong.front();
  EXPECT_EQ(own.model.Outside(), 0);
  EXPECT_GT(frames, 30);
  own.terminal.Type("\x1b");
  ASSERT_TRUE(own.terminal.Ended(std::chrono::seconds(5)));
  EXPECT_EQ(own.terminal.Status(), 0);
}

}  // namespace
}  // namespace whirligo::e2e
