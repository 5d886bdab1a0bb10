// The paced input every device shares: the keys waiting for their passes,
// bounded with Esc kept, and the rule that grants a pass (a key first, and
// able to borrow; a tick only within the frame's share).
#include "console/paced_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace whirligo {
namespace {

using Nanos = PacedInput::Nanos;

// Every key pass granted in one frame, in order.
std::vector<std::string> KeysOfOneFrame(PacedInput& input) {
  std::vector<std::string> keys;
  while (input.HasKey()) {
    const std::optional<std::string> pass = input.TakePass();
    if (!pass) break;
    keys.push_back(*pass);
  }
  return keys;
}

TEST(PacedInputTest, KeysWaitBoundedAndEscIsNeverDropped) {
  const struct {
    const char* name;
    std::vector<std::string> pushed;
    std::vector<std::string> taken;
  } cases[] = {
      {"within the bound, in order", {"a", "b", "\x1b"}, {"a", "b", "\x1b"}},
      {"beyond it, dropped", {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d"}},
      {"Esc takes the newest other key's place", {"a", "b", "c", "d", "\x1b", "e"}, {"a", "b", "c", "\x1b"}},
      {"and then the next newest", {"a", "b", "c", "d", "\x1b", "\x1b"}, {"a", "b", "\x1b", "\x1b"}},
      {"Esc behind Esc only is kept too",
       {"\x1b", "\x1b", "\x1b", "\x1b", "\x1b"},
       {"\x1b", "\x1b", "\x1b", "\x1b", "\x1b"}},
  };
  for (const auto& c : cases) {
    PacedInput input(10.0);
    input.Start(Nanos{0});
    ASSERT_TRUE(input.Advance(Nanos{0}));
    for (const std::string& key : c.pushed) input.Push(key);
    EXPECT_EQ(KeysOfOneFrame(input), c.taken) << c.name;
    EXPECT_FALSE(input.HasKey()) << c.name;
  }
}

// At the normal pace a frame grants 33 or 34 passes: ticks up to that, then
// none; a key still goes, borrowing up to a frame's share from the frames to
// come, and the next frame's ticks pay it back.
TEST(PacedInputTest, AKeyGoesFirstAndBorrowsATickDoesNot) {
  PacedInput input(1.0);
  input.Start(Nanos{0});
  ASSERT_TRUE(input.Advance(Nanos{0}));
  int ticks = 0;
  while (input.TakeTick()) ++ticks;
  EXPECT_EQ(ticks, 33);
  EXPECT_FALSE(input.TakePass().has_value());
  input.Push("a");
  EXPECT_FALSE(input.TakeTick());  // a key waits: no tick goes past it
  EXPECT_EQ(input.TakePass(), "a");
  int borrowed = 1;
  for (int i = 0; i < 100; ++i) {
    input.Push("b");
    if (!input.TakePass()) break;
    ++borrowed;
  }
  EXPECT_EQ(borrowed, 34);  // what was left of the share, then a frame's share at most
  input.Clear();
  ASSERT_TRUE(input.Advance(Pace::kFrame));
  EXPECT_FALSE(input.TakePass().has_value());  // the debt is paid first
}

}  // namespace
}  // namespace whirligo
