#include "app/option_environment.h"

#include "app/words_file.h"
#include "console/escaped_text.h"

namespace whirligo {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

constexpr std::string_view kProgram = "whirligo: ";

}  // namespace

std::vector<std::string> SplitOptionWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && Blank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !Blank(text[at])) ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

CommandLine ReadOptions(const char* kept, const char* noColor, const std::vector<std::string_view>& arguments,
                        Edition edition) {
  const std::vector<std::string> keptWords =
      WithoutOtherEditionsWords(SplitOptionWords(kept != nullptr ? kept : ""), edition);
  std::vector<std::string_view> words;
  if (noColor != nullptr && *noColor != '\0') words.emplace_back("--palette=mono");
  words.insert(words.end(), keptWords.begin(), keptWords.end());

  // The kept words alone first: each complete, so none takes a word of the
  // command line as its value.
  const CommandLine keptLine =
      ReadCommandLine(std::vector<std::string_view>(keptWords.begin(), keptWords.end()), edition);
  std::string variable = std::string(kProgram) + kOptionsVariable + ": ";
  if (!keptLine.refusal.empty()) {
    CommandLine refused;
    refused.refusal = keptLine.refusal;
    if (refused.refusal.starts_with(kProgram)) refused.refusal.erase(0, kProgram.size());
    refused.refusal.insert(0, variable);
    return refused;
  }
  if (keptLine.plainWord) {
    CommandLine refused;
    refused.refusal = variable + "'" + EscapedText(*keptLine.plainWord) + "' is no option word; see whirligo --help";
    return refused;
  }

  words.insert(words.end(), arguments.begin(), arguments.end());
  CommandLine line = ReadCommandLine(words, edition);
  TakeWordsFile(line);
  return line;
}

}  // namespace whirligo
