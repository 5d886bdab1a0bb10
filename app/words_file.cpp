#include "app/words_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "console/escaped_text.h"

namespace whirligo {

FileText ReadWordsFile(std::string_view name) {
  FileText file;
  const std::filesystem::path path(std::u8string(name.begin(), name.end()));
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) {
    file.problem = error.message();
    return file;
  }
  if (!std::filesystem::is_regular_file(status)) {
    file.problem = "it is not a regular file";
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.problem = "it cannot be opened";
    return file;
  }
  file.text.resize(kMaxWordDataBytes + 1);
  in.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
  if (in.bad()) {
    file.text.clear();
    file.problem = "it cannot be read";
    return file;
  }
  file.text.resize(static_cast<std::size_t>(in.gcount()));
  return file;
}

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

void TakeWordsFile(CommandLine& line) {
  StartOptions& options = line.options;
  if (!line.refusal.empty() || options.wordsFile.empty()) return;
  const FileText file = ReadWordsFile(options.wordsFile);
  if (!file.problem.empty()) {
    line.refusal = WordsRefusal(options.wordsFile, options.wording, file.problem, {});
    return;
  }
  const WordDataCheck check = CheckWordData(file.text);
  if (!check.Good()) {
    line.refusal = WordsRefusal(options.wordsFile, options.wording, {}, check);
    return;
  }
  options.wordData = check.data;
}

}  // namespace whirligo
