// The words of a file or an address, once read: checked and taken into the
// options, or refused. Apart from the reading of files, which the page does
// not do.
#include "app/words_file.h"

#include "console/escaped_text.h"

namespace whirligo {

std::string WordsRefusal(std::string_view source, Wording wording, std::string_view unread,
                         const WordDataCheck& check) {
  const bool page = wording == Wording::kAddress;
  std::string text = page ? "whirligo: words from '" : "whirligo: words file '";
  text += ShownWord(source, wording);
  text += '\'';
  if (!unread.empty()) {
    text += " cannot be read: ";
    text += EscapedText(unread);
  } else {
    text += ", line ";
    text += std::to_string(check.line);
    text += ": ";
    text += check.rule;
  }
  if (page) text += "; see ?help";
  return text;
}

void TakeWordData(CommandLine& line, std::string_view text, std::string_view unread) {
  StartOptions& options = line.options;
  if (!line.refusal.empty() || options.wordsFile.empty()) return;
  if (!unread.empty()) {
    line.refusal = WordsRefusal(options.wordsFile, options.wording, unread, {});
    return;
  }
  const WordDataCheck check = CheckWordData(text);
  if (!check.Good()) {
    line.refusal = WordsRefusal(options.wordsFile, options.wording, {}, check);
    return;
  }
  options.wordData = check.data;
}

}  // namespace whirligo
