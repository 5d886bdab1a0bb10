#include "app/option_words.h"

#include <cstddef>

#include "app/option_table.h"
#include "console/escaped_text.h"

namespace whirligo {

namespace {

constexpr std::string_view kPointer = "; see whirligo --help";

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

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string_view>& words) {
  CommandLine line;
  StartOptions& options = line.options;
  std::vector<std::string_view> tail;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (optionsEnded || !word.starts_with("--") || word == "--") {
      if (!line.plainWord) line.plainWord = std::string(word);
    }
    if (optionsEnded || !word.starts_with("--")) {
      tail.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    const OptionWord* known = FindOptionWord(word.substr(0, equals));
    if (known == nullptr) {
      line.refusal = Refusal("unknown option word ", word, "");
      return line;
    }
    if (known->valueName.empty()) {
      if (equals != std::string_view::npos) {
        line.refusal = Refusal("option word ", word, " takes no value");
        return line;
      }
      if (known->tailWord) {
        tail.push_back(word);
      } else {
        known->take({}, options);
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
    if (!known->take(value, options)) {
      line.refusal = Refusal("option word ", shown, std::string(": ") + std::string(known->wrongValue));
      return line;
    }
  }

  const StartOptions fromTail = ParseCommandTail(CommandTail(tail));
  options.screenLines = fromTail.screenLines;
  options.listOptions = fromTail.listOptions;
  options.help = fromTail.help;
  options.version = fromTail.version;
  return line;
}

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  std::vector<std::string_view> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return ReadCommandLine(words);
}

}  // namespace whirligo
