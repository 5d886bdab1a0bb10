#include "app/command_line.h"

#include "app/option_table.h"
#include "console/ascii.h"

namespace whirligo {

std::vector<std::string_view> ArgumentWords(int argc, const char* const* argv) {
  std::vector<std::string_view> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  return words;
}

std::string CommandTail(int argc, const char* const* argv) { return CommandTail(ArgumentWords(argc, argv)); }

std::string CommandTail(const std::vector<std::string_view>& words) {
  std::string tail;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += words[i];
  }
  const auto first = tail.find_first_not_of(' ');
  tail.erase(0, first == std::string::npos ? tail.size() : first);
  for (char& c : tail) c = AsciiUpper(c);
  return tail;
}

namespace {

std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = AsciiUpper(c);
  return capitals;
}

bool HasWord(std::string_view tail, std::string_view word) {
  std::size_t start = 0;
  while (start <= tail.size()) {
    std::size_t end = tail.find(' ', start);
    if (end == std::string_view::npos) end = tail.size();
    if (tail.substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

StartOptions ParseCommandTail(std::string_view tail) {
  StartOptions options;
  if (tail.find(kTailMarks[0]) != std::string_view::npos) {
    options.screenLines = 43;
  } else if (tail.find(kTailMarks[1]) != std::string_view::npos) {
    options.screenLines = 50;
  }
  for (const OptionWord& word : kOptionWords) {
    if (!word.tailWord) continue;
    if (HasWord(tail, Capitals(word.name)) || (!word.alias.empty() && HasWord(tail, Capitals(word.alias)))) {
      word.take({}, options);
    }
  }
  if (tail.find(kTailMarks[2]) != std::string_view::npos) options.help = true;
  if (options.help) options.version = false;
  return options;
}

}  // namespace whirligo
