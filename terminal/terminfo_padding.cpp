#include "terminal/terminfo_padding.h"

namespace whirligo {

namespace {

// The length of the delay at the start of `text`, or 0 when none starts
// there: "$<", digits with at most one '.', then '*' and '/' in any order,
// then '>'.
std::size_t DelayLength(std::string_view text) {
  if (!text.starts_with("$<")) return 0;
  std::size_t i = 2;
  bool digit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return 0;
  bool star = false;
  bool slash = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '*' && !star) {
      star = true;
    } else if (text[i] == '/' && !slash) {
      slash = true;
    } else {
      break;
    }
  }
  return i < text.size() && text[i] == '>' ? i + 1 : 0;
}

}  // namespace

std::string WithoutPadding(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t delay = DelayLength(text.substr(i))) {
      i += delay;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace whirligo
