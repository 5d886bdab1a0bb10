#include "app/option_words.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "app/option_table.h"
#include "console/escaped_text.h"
#include "console/utf8.h"

namespace whirligo {

namespace {

// At most `count` characters of UTF-8 text (a byte that is no UTF-8 counts
// as one), then "…" where the text was longer.
std::string Shortened(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size(); ++characters) {
    if (characters == count) return std::string(text.substr(0, at)) + "\u2026";
    ++at;
    while (at < text.size() && Utf8Continuation(static_cast<unsigned char>(text[at]))) ++at;
  }
  return std::string(text);
}

// The refusal's line: `before`, the kind of word, the word quoted as
// ShownWord gives it, `after`, the pointer to the help.
std::string Refusal(Wording wording, std::string_view before, std::string_view word, std::string_view after) {
  const bool page = wording == Wording::kAddress;
  std::string text = "whirligo: ";
  text += before;
  text += page ? "address word '" : "option word '";
  text += ShownWord(word, wording);
  text += '\'';
  text += after;
  text += page ? "; see ?help" : "; see whirligo --help";
  return text;
}

// The option word words[i] (after "--" and before any "--" of its own),
// its value, where it takes one, from the word itself after '=' or from
// the next word (which i then moves on to). A word of the command tail
// goes to the tail. Returns the refusal of a wrong word or value, or
// nothing for a word taken.
std::optional<std::string> TakeOptionWord(const std::vector<std::string_view>& words, std::size_t& i, Edition edition,
                                          StartOptions& options, std::vector<std::string_view>& tail) {
  const Wording wording = WordingOf(edition);
  const std::string_view word = words[i];
  const std::size_t equals = word.find('=');
  const OptionWord* known = FindOptionWord(word.substr(0, equals));
  if (known == nullptr) return Refusal(wording, "unknown ", word, "");
  if (!known->editions.Takes(edition)) {
    return Refusal(wording, "", word, std::string(" has no effect in ") + std::string(EditionPlace(edition)));
  }
  if (known->valueName.empty()) {
    if (equals != std::string_view::npos) return Refusal(wording, "", word, " takes no value");
    if (known->tailWord) {
      tail.push_back(word);
    } else {
      known->take({}, options);
    }
    return std::nullopt;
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
  if (value.empty()) return Refusal(wording, "", word, " needs a value");
  if (!known->take(value, options)) {
    return Refusal(wording, "", shown, std::string(": ") + std::string(known->wrongValue));
  }
  return std::nullopt;
}

}  // namespace

std::string ShownWord(std::string_view word, Wording wording) {
  if (wording == Wording::kCommandLine) return EscapedText(word);
  return EscapedText(Shortened(WordAsGiven(word, wording), kShownWordLength));
}

CommandLine ReadCommandLine(const std::vector<std::string_view>& words, Edition edition) {
  CommandLine line;
  StartOptions& options = line.options;
  options.wording = WordingOf(edition);
  options.edition = edition;
  std::vector<std::string_view> tail;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    const bool optionWord = !optionsEnded && word.starts_with("--");
    if ((!optionWord || word == "--") && !line.plainWord) line.plainWord = std::string(word);
    if (!optionWord) {
      tail.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (std::optional<std::string> refusal = TakeOptionWord(words, i, edition, options, tail)) {
      line.refusal = std::move(*refusal);
      return line;
    }
  }

  // A kiosk's display is ended only by closing the browser; a screensaver's
  // by any key.
  if (options.kiosk && options.screensaver) {
    line.refusal = Refusal(options.wording, "", "--kiosk",
                           std::string(" contradicts '") + std::string(WordAsGiven("--screensaver", options.wording)) +
                               "': no key or tap ends a kiosk's display");
    return line;
  }
  const StartOptions fromTail = ParseCommandTail(CommandTail(tail));
  options.screenLines = fromTail.screenLines;
  options.listOptions = fromTail.listOptions;
  options.help = fromTail.help;
  options.version = fromTail.version;
  return line;
}

CommandLine ReadCommandLine(int argc, const char* const* argv) { return ReadCommandLine(ArgumentWords(argc, argv)); }

std::vector<std::string> WithoutOtherEditionsWords(const std::vector<std::string>& words, Edition edition) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    const std::size_t equals = word.find('=');
    const OptionWord* known = word.starts_with("--") ? FindOptionWord(word.substr(0, equals)) : nullptr;
    if (known == nullptr || known->editions.Takes(edition)) {
      kept.push_back(words[i]);
      continue;
    }
    // Its value as the next word goes with it, as the reading would take it.
    const bool valueNext = !known->valueName.empty() && equals == std::string_view::npos;
    if (valueNext && i + 1 < words.size() && !words[i + 1].starts_with("--")) ++i;
  }
  return kept;
}

}  // namespace whirligo
