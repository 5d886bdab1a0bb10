#include "panels/word_data_check.h"

#include <array>
#include <optional>
#include <utility>

#include "console/cp437_text.h"
#include "console/escaped_text.h"
#include "panels/word_lists.h"

namespace whirligo {

namespace {

struct ListRule {
  const char* list;  // "nouns"
  const char* word;  // "noun"
  std::size_t fewest;
  std::size_t most;
};

constexpr std::array<ListRule, 3> kListRules{{
    {"nouns", "noun", 3, 10},
    {"adjectives", "adjective", 4, 9},
    {"verbs", "verb", 6, 13},
}};

std::string_view Trim(std::string_view item) {
  const auto first = item.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = item.find_last_not_of(" \t\r");
  return item.substr(first, last - first + 1);
}

std::string Quoted(std::string_view word) {
  std::string quoted(1, '\'');
  quoted += EscapedText(word);
  quoted += '\'';
  return quoted;
}

WordDataCheck Refused(int line, std::string rule) {
  WordDataCheck check;
  check.line = line;
  check.rule = std::move(rule);
  return check;
}

// Why a word breaks its list's rule, or nothing; its codes into `codes`.
std::optional<std::string> WordProblem(const ListRule& rule, std::string_view word, std::string& codes) {
  const Cp437Text text = Cp437OfUtf8(word);
  const std::string named = std::string("the ") + rule.word + " " + Quoted(word);
  if (!text.problem.empty()) return named + " " + text.problem;
  if (text.codes.find(' ') != std::string::npos) return named + " holds a blank";
  if (text.characters < rule.fewest) return named + " is shorter than " + std::to_string(rule.fewest) + " characters";
  if (text.characters > rule.most) return named + " is longer than " + std::to_string(rule.most) + " characters";
  codes = text.codes;
  return std::nullopt;
}

// The lists as their items come, in order.
class ListsReader {
 public:
  // Takes an item (not empty); why it breaks a rule, or nothing.
  std::optional<std::string> Take(std::string_view item) {
    if (list_ == kListRules.size()) return "the item " + Quoted(item) + " follows the verbs' ***";
    const ListRule& rule = kListRules[list_];
    if (item == "***") {
      if (words_ == 0) return std::string("the list of ") + rule.list + " is empty";
      data_ += "***\n";
      ++list_;
      words_ = 0;
      return std::nullopt;
    }
    std::string codes;
    if (std::optional<std::string> problem = WordProblem(rule, item, codes)) return problem;
    if (++words_ > static_cast<std::size_t>(kMaxWords)) {
      return std::string("the list of ") + rule.list + " holds more than " + std::to_string(kMaxWords) + " words";
    }
    data_ += codes;
    data_ += ", ";
    return std::nullopt;
  }

  // Why the data may not end here, or nothing.
  std::optional<std::string> End() const {
    if (list_ == kListRules.size()) return std::nullopt;
    const ListRule& rule = kListRules[list_];
    return std::string("the list of ") + rule.list + (words_ == 0 ? " is missing" : " ends without ***");
  }

  const std::string& data() const { return data_; }

 private:
  std::size_t list_ = 0;   // the list being read; all of them once the verbs have ended
  std::size_t words_ = 0;  // the words of that list so far
  std::string data_;
};

// Why a line breaks a rule, or nothing: each of its items in turn.
std::optional<std::string> TakeLine(std::string_view line, ListsReader& lists) {
  if (Cp437OfUtf8(line).problem == "is not UTF-8") return "the line is not UTF-8";
  for (std::size_t itemStart = 0; itemStart <= line.size();) {
    std::size_t comma = line.find(',', itemStart);
    if (comma == std::string_view::npos) comma = line.size();
    const std::string_view item = Trim(line.substr(itemStart, comma - itemStart));
    itemStart = comma + 1;
    if (item.empty()) continue;
    if (std::optional<std::string> problem = lists.Take(item)) return problem;
  }
  return std::nullopt;
}

}  // namespace

WordDataCheck CheckWordData(std::string_view text) {
  if (text.size() > kMaxWordDataBytes) {
    int line = 1;
    for (std::size_t at = 0; at < kMaxWordDataBytes; ++at) line += text[at] == '\n' ? 1 : 0;
    return Refused(line, "the file is longer than " + std::to_string(kMaxWordDataBytes) + " bytes");
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ListsReader lists;
  int line = 0;
  std::size_t lineStart = 0;
  do {
    ++line;
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    if (std::optional<std::string> problem = TakeLine(text.substr(lineStart, lineEnd - lineStart), lists)) {
      return Refused(line, std::move(*problem));
    }
    lineStart = lineEnd + 1;
  } while (lineStart < text.size());
  if (std::optional<std::string> problem = lists.End()) return Refused(line, std::move(*problem));
  WordDataCheck check;
  check.data = lists.data();
  return check;
}

}  // namespace whirligo
