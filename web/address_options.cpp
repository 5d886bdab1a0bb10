#include "web/address_options.h"

#include <optional>

#include "console/ascii.h"

namespace whirligo {

namespace {

// %HH as its byte and "+" as a blank; a "%" without two hexadecimal digits
// stays as it is.
std::string Decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

struct Parameter {
  std::string name;
  std::optional<std::string> value;
};

std::vector<Parameter> Parameters(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<Parameter> parameters;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    Parameter parameter{Decoded(part.substr(0, equals)), std::nullopt};
    if (equals != std::string_view::npos) parameter.value = Decoded(part.substr(equals + 1));
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

bool IsMode(const Parameter& parameter) {
  std::string lowered = parameter.name;
  for (char& c : lowered) c = AsciiLower(c);
  return lowered == "mode";
}

}  // namespace

std::vector<std::string> AddressWords(std::string_view query) {
  std::vector<std::string> words;
  std::optional<std::string> mode;  // the last one counts
  for (const Parameter& parameter : Parameters(query)) {
    if (IsMode(parameter)) {
      mode = parameter.value.value_or("");
      continue;
    }
    std::string word = "--" + parameter.name;
    if (parameter.value) word += "=" + *parameter.value;
    words.push_back(std::move(word));
  }
  words.emplace_back("--");
  if (mode) words.push_back(*mode);
  return words;
}

CommandLine ReadAddress(std::string_view query) {
  for (const Parameter& parameter : Parameters(query)) {
    if (!IsMode(parameter)) continue;
    const std::string value = parameter.value.value_or("");
    if (value != "25" && value != "43" && value != "50") {
      CommandLine refused;
      refused.refusal = "whirligo: address word '" + ShownWord("mode=" + value, Wording::kAddress) +
                        "': the mode is 25, 43 or 50; see ?help";
      return refused;
    }
  }
  const std::vector<std::string> words = AddressWords(query);
  const std::vector<std::string_view> views(words.begin(), words.end());
  return ReadCommandLine(views, Edition::kPage);
}

}  // namespace whirligo
