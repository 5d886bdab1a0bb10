// Delays in terminal description strings: "$<5>", "$<2*>", "$<10/>", "$<1.5>"
// ask the sender to wait (or send padding) after a control string. No
// terminal in use today needs them, so they are taken out.
#pragma once

#include <string>
#include <string_view>

namespace whirligo {

// The text with every delay removed; anything else, "$<" that is no delay
// included, stays as it is.
std::string WithoutPadding(std::string_view text);

}  // namespace whirligo
