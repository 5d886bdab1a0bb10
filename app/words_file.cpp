#include "app/words_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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

void TakeWordsFile(CommandLine& line) {
  const StartOptions& options = line.options;
  if (!line.refusal.empty() || options.wordsFile.empty()) return;
  const FileText file = ReadWordsFile(options.wordsFile);
  TakeWordData(line, file.text, file.problem);
}

}  // namespace whirligo
