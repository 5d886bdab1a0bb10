// A file of words that replaces the built-in lists (--words=FILE): read
// with a bound, checked as word data (panels/word_data_check.h), refused
// with its name, the line and the rule it breaks.
#pragma once

#include <string>
#include <string_view>

#include "app/option_words.h"
#include "panels/word_data_check.h"

namespace whirligo {

struct FileText {
  std::string text;     // at most kMaxWordDataBytes + 1 bytes of it
  std::string problem;  // why it could not be read; empty when it was
};

// The file the name gives, opened as it stands: no search, no expansion, a
// regular file only. At most kMaxWordDataBytes + 1 bytes are read, so that
// a longer file is refused by its length and no file is read whole.
FileText ReadWordsFile(std::string_view name);

// The refusal of word data that cannot be read or that CheckWordData
// refused: "whirligo: words file 'x.txt', line 3: the noun 'Xy' is shorter
// than 3 characters". A page names its address word ("words from
// 'words.txt'") and points to its help.
std::string WordsRefusal(std::string_view source, Wording wording, std::string_view unread, const WordDataCheck& check);

// Checks the words read for line.options.wordsFile, if one is named (or
// refuses them as unread, with why): its words go to
// line.options.wordData, or its refusal to line.refusal.
void TakeWordData(CommandLine& line, std::string_view text, std::string_view unread = {});

// Reads and checks the file that line.options.wordsFile names, if any, as
// TakeWordData does.
void TakeWordsFile(CommandLine& line);

}  // namespace whirligo
