#include "app/option_words.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>

#include "console/escaped_text.h"
#include "terminal/pace.h"

namespace whirligo {

namespace {

constexpr std::string_view kPointer = "; see whirligo --help";

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one decimal point and at least one digit.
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
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> SeedNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!Digit(c)) return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::string Refusal(std::string_view before, std::string_view word, std::string_view after) {
  std::string text = "whirligo: ";
  text += before;
  text += '\'';
  text += EscapedText(word);
  text += '\'';
  text += after;
  text += kPointer;
  return text;
}

enum class Name { kSpeed, kScreensaver, kExitAfter, kSeed, kFit, kPalette, kHelp, kVersion };

struct Known {
  std::string_view name;
  Name id;
  bool takesValue;
};

constexpr Known kKnown[] = {
    {"--speed", Name::kSpeed, true},   {"--screensaver", Name::kScreensaver, false},
    {"--exit-after", Name::kExitAfter, true}, {"--seed", Name::kSeed, true},
    {"--fit", Name::kFit, false},      {"--palette", Name::kPalette, true},
    {"--help", Name::kHelp, false},    {"--version", Name::kVersion, false},
};

const Known* Find(std::string_view lowered) {
  for (const Known& known : kKnown) {
    if (known.name == lowered) return &known;
  }
  return nullptr;
}

// Takes a value into the options; returns what is wrong with it, or "".
std::string_view TakeValue(Name id, std::string_view value, StartOptions& options) {
  switch (id) {
    case Name::kSpeed: {
      const std::optional<double> speed = DecimalNumber(value);
      if (!speed || *speed < kSlowestSpeed || *speed > kFastestSpeed) return ": the speed is a number from 0.1 to 10";
      options.speed = *speed;
      return {};
    }
    case Name::kExitAfter: {
      const std::optional<double> seconds = DecimalNumber(value);
      if (!seconds || !(*seconds > 0.0)) return ": the time is a number of seconds above 0";
      options.exitAfter = *seconds;
      return {};
    }
    case Name::kSeed: {
      const std::optional<std::uint32_t> seed = SeedNumber(value);
      if (!seed) return ": the seed is a whole number from 0 to 4294967295";
      options.seed = *seed;
      return {};
    }
    case Name::kPalette: {
      const std::string lowered = Lowered(value);
      if (lowered == "pc") {
        options.palette = Palette::kPc;
      } else if (lowered == "terminal") {
        options.palette = Palette::kTerminal;
      } else {
        return ": the palette is pc or terminal";
      }
      return {};
    }
    default:
      return {};
  }
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string_view>& words) {
  CommandLine line;
  StartOptions& options = line.options;
  std::vector<std::string_view> tail;
  bool helpWord = false;
  bool versionWord = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (optionsEnded || !word.starts_with("--")) {
      tail.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    const Known* known = Find(Lowered(word.substr(0, equals)));
    if (known == nullptr) {
      line.refusal = Refusal("unknown option word ", word, "");
      return line;
    }
    if (!known->takesValue) {
      if (equals != std::string_view::npos) {
        line.refusal = Refusal("option word ", word, " takes no value");
        return line;
      }
      switch (known->id) {
        case Name::kScreensaver: options.screensaver = true; break;
        case Name::kFit: options.fit = true; break;
        case Name::kHelp: helpWord = true; break;
        case Name::kVersion: versionWord = true; break;
        default: break;
      }
      continue;
    }
    std::string shown(word);
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < words.size() && !words[i + 1].starts_with("--")) {
      value = words[++i];
      shown += ' ';
      shown += value;
    }
    if (value.empty()) {
      line.refusal = Refusal("option word ", word, " needs a value");
      return line;
    }
    if (const std::string_view problem = TakeValue(known->id, value, options); !problem.empty()) {
      line.refusal = Refusal("option word ", shown, problem);
      return line;
    }
  }

  const StartOptions fromTail = ParseCommandTail(CommandTail(tail));
  options.screenLines = fromTail.screenLines;
  options.listOptions = fromTail.listOptions || helpWord;
  options.help = fromTail.help || helpWord;
  options.version = !options.help && (fromTail.version || versionWord);
  return line;
}

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  std::vector<std::string_view> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return ReadCommandLine(words);
}

}  // namespace whirligo
