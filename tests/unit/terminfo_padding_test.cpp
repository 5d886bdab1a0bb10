#include "terminal/terminfo_padding.h"

#include <gtest/gtest.h>

#include <string>

namespace whirligo {
namespace {

TEST(TerminfoPaddingTest, DelaysAreTakenOutAndNothingElse) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"\x1b[1;1H$<5>", "\x1b[1;1H"},         // vt100's cursor move
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},  // its clear
      {"$<2*>\x1b[L", "\x1b[L"},              // proportional
      {"\x1b[M$<10/>", "\x1b[M"},             // mandatory
      {"a$<1.5*/>b$<3>c", "abc"},             // a fraction, both marks, twice
      {"$<5", "$<5"},                         // not closed
      {"$<>", "$<>"},                         // no digits
      {"$<x>", "$<x>"},
      {"$<1.2.3>", "$<1.2.3>"},
      {"$$<5>", "$"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutPadding(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace whirligo
