#include "app/option_table.h"

#include "console/ascii.h"
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace whirligo {

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The help's name column: two blanks, then the word as the help shows it,
// padded to 16 columns and followed by at least two blanks.
constexpr std::size_t kNameColumn = 16;

}  // namespace

std::optional<double> DecimalNumber(std::string_view text) {
  std::size_t digits = 0;
  std::size_t points = 0;
  for (char c : text) {
    if (Digit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!Digit(c)) return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> WindowNumber(std::string_view text) {
  if (!(text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))) return WholeNumber(text);
  text.remove_prefix(2);
  if (text.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::optional<std::uint32_t> HexColour(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

bool SameBlind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::size_t ChoiceIndex(std::string_view value, std::string_view words) {
  std::size_t index = 0;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    if (SameBlind(value, words.substr(start, end - start))) return index;
    ++index;
    start = end + 1;
  }
  return index;
}

StartOptions::StartOptions() {
  for (const OptionWord& word : kOptionWords) {
    if (!word.byDefault.empty()) word.take(word.byDefault, *this);
  }
}

const OptionWord* FindOptionWord(std::string_view name) {
  for (const OptionWord& word : kOptionWords) {
    if (SameBlind(word.name, name)) return &word;
  }
  return nullptr;
}

std::string_view EditionPlace(Edition edition) {
  switch (edition) {
    case Edition::kTerminal:
      return "a terminal";
    case Edition::kWindowsConsole:
      return "the Windows console";
    case Edition::kPage:
      return "a page";
    case Edition::kWindow:
      return "a window";
    case Edition::kScr:
      return "the screensaver";
  }
  return "this edition";
}

std::string_view WordAsGiven(std::string_view optionWord, Wording wording) {
  if (wording == Wording::kAddress && optionWord.starts_with("--")) optionWord.remove_prefix(2);
  return optionWord;
}

namespace {

std::string HelpLine(std::string shown, std::string_view help) {
  shown.resize(std::max(kNameColumn, shown.size() + 2), ' ');
  return "  " + shown + std::string(help);
}

}  // namespace

std::vector<std::string> OptionHelpLines(Edition edition) {
  const Wording wording = WordingOf(edition);
  const bool page = wording == Wording::kAddress;
  std::vector<std::string> lines;
  lines.emplace_back(page ? "Address words (after ? in the address, joined by &):"
                          : "Option words (the value after = or as the next word):");
  if (page) lines.push_back(HelpLine("mode=M", "Rows: 25 (the default), 43 or 50"));
  for (const OptionWord& word : kOptionWords) {
    if (!word.editions.Takes(edition)) continue;
    std::string shown(WordAsGiven(word.name, wording));
    if (!word.valueName.empty()) {
      shown += '=';
      shown += word.valueName;
    }
    if (!word.alias.empty() && !page) {
      shown += ", ";
      shown += word.alias;
    }
    lines.push_back(HelpLine(std::move(shown), page && !word.pageHelp.empty() ? word.pageHelp : word.help));
  }
  if (page) {
    lines.emplace_back("Touch: a tap is Space, a long press Enter, a double tap full screen; a touch");
    lines.emplace_back("also shows buttons for A, V and Esc. For example ?mode=50&speed=2&seed=7");
  } else {
    lines.emplace_back("Option words go with 43, 50 and ?; a 43 or 50 in a value selects nothing.");
  }
  lines.emplace_back("");
  return lines;
}

}  // namespace whirligo
