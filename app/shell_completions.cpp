#include "app/shell_completions.h"

#include <string_view>

#include "app/command_line.h"
#include "app/option_table.h"

namespace whirligo {

namespace {

// The tail's marks, separated by blanks, as a shell takes them literally:
// a question mark escaped, since it is a file-name pattern.
std::string ShellTailMarks() {
  std::string marks;
  for (std::string_view mark : kTailMarks) {
    if (!marks.empty()) marks += ' ';
    for (char c : mark) {
      if (c == '?' || c == '*' || c == '[') marks += '\\';
      marks += c;
    }
  }
  return marks;
}

// TEXT between single quotes for bash and zsh: a quote ends the string, is
// escaped and starts it again.
std::string SingleQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// TEXT between single quotes for fish, where \' and \\ are escapes.
std::string FishQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// A description between zsh's brackets, in which a bracket is escaped.
std::string Described(std::string_view help) {
  std::string text = "[";
  for (char c : help) {
    if (c == '[' || c == ']') text += '\\';
    text += c;
  }
  return text + "]";
}

// Blank-separated WORDS as bash array elements, each single-quoted.
std::string BashWords(std::string_view words) {
  std::string elements;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    if (!elements.empty()) elements += ' ';
    elements += SingleQuoted(words.substr(start, end - start));
    start = end + 1;
  }
  return elements;
}

// The completions are the terminal edition's: a word it refuses is not
// offered.
bool ForTheTerminal(const OptionWord& word) { return word.editions.Takes(Edition::kTerminal); }

// The words a completion offers in place of an empty one: each option word
// (with "=" after a word that takes a value) and its alias.
std::string OfferedWords() {
  std::string words;
  for (const OptionWord& word : kOptionWords) {
    if (!ForTheTerminal(word)) continue;
    words += std::string(word.name) + (word.valueName.empty() ? "" : "=") + " ";
    if (!word.alias.empty()) words += std::string(word.alias) + " ";
  }
  return words;
}

}  // namespace

std::string BashCompletion() {
  std::string valued;
  std::string values_cases;
  for (const OptionWord& word : kOptionWords) {
    if (!ForTheTerminal(word)) continue;
    if (word.valueName.empty()) continue;
    valued += std::string(word.name) + "|";
    if (!word.values.empty()) {
      values_cases += "    " + std::string(word.name) + ") values=" + SingleQuoted(word.values) + " ;;\n";
    }
  }
  valued.pop_back();
  return "# bash completion for whirligo, written from its option table\n"
         "_whirligo() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev='' option='' values=''\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "  COMPREPLY=()\n"
         "  # The word whose value is being completed: glued with = (which bash\n"
         "  # may have made a word of its own) or the word before.\n"
         "  if [[ $cur == \"=\" ]]; then\n"
         "    option=$prev cur=''\n"
         "  elif [[ $prev == \"=\" ]] && ((COMP_CWORD > 1)); then\n"
         "    option=${COMP_WORDS[COMP_CWORD - 2]}\n"
         "  elif [[ $cur == --*=* ]]; then\n"
         "    option=${cur%%=*} cur=${cur#*=}\n"
         "  else\n"
         "    case ${prev,,} in\n"
         "    " +
         valued +
         ") option=$prev ;;\n"
         "    esac\n"
         "  fi\n"
         "  if [[ -n $option ]]; then\n"
         "    case ${option,,} in\n" +
         values_cases +
         "    esac\n"
         "    [[ -n $values ]] && mapfile -t COMPREPLY < <(compgen -W \"$values\" -- \"${cur,,}\")\n"
         "    return 0\n"
         "  fi\n"
         "  mapfile -t COMPREPLY < <(compgen -W " +
         SingleQuoted(OfferedWords()) +
         " -- \"$cur\")\n"
         "  # The tail's marks as they are typed (the question mark escaped).\n"
         "  if [[ -z $cur ]]; then\n"
         "    COMPREPLY+=(" +
         BashWords(ShellTailMarks()) +
         ")\n"
         "  fi\n"
         "  # A word that takes a value is offered with its =, and no blank after it.\n"
         "  [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null\n"
         "  return 0\n"
         "}\n"
         "complete -F _whirligo whirligo\n";
}

std::string ZshCompletion() {
  std::string text =
      "#compdef whirligo\n"
      "# zsh completion for whirligo, written from its option table\n"
      "_arguments \\\n";
  for (const OptionWord& word : kOptionWords) {
    if (!ForTheTerminal(word)) continue;
    // A word that takes a value: glued with = or as the next word; the
    // values listed where the row has a few fixed ones.
    std::string argument = std::string(word.name) + (word.valueName.empty() ? "" : "=") + Described(word.help);
    if (!word.valueName.empty()) {
      argument.append(":").append(word.valueName).append(":");
      if (word.values.empty()) {
        argument.append(" ");
      } else {
        argument.append("(").append(word.values).append(")");
      }
    }
    text += "  " + SingleQuoted(argument) + " \\\n";
    if (!word.alias.empty()) {
      text += "  " + SingleQuoted(std::string(word.alias) + Described(word.help)) + " \\\n";
    }
  }
  text += "  " + SingleQuoted("*:row count or help:(" + ShellTailMarks() + ")") + "\n";
  return text;
}

std::string FishCompletion() {
  std::string text =
      "# fish completion for whirligo, written from its option table\n"
      "complete -c whirligo -f\n";
  for (const OptionWord& word : kOptionWords) {
    if (!ForTheTerminal(word)) continue;
    text += "complete -c whirligo -l " + std::string(word.name.substr(2));
    if (!word.valueName.empty()) text += " -x";
    if (!word.values.empty()) text += " -a " + FishQuoted(word.values);
    text += " -d " + FishQuoted(word.help) + "\n";
    if (!word.alias.empty()) {
      text += "complete -c whirligo -o " + std::string(word.alias.substr(1)) + " -d " + FishQuoted(word.help) + "\n";
    }
  }
  text += "complete -c whirligo -a " + FishQuoted(ShellTailMarks()) + " -d " + FishQuoted("row count or help") + "\n";
  return text;
}

}  // namespace whirligo
