#include "windows/utf16_text.h"

#include "console/utf8.h"

namespace whirligo {

namespace {

void AppendUtf16(char32_t code, std::u16string& out) {
  if (code >= 0x10000) {
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  } else {
    out += static_cast<char16_t>(code);
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    if (const Utf8Character character = ReadUtf8(utf8.substr(i)); character.length > 0) {
      AppendUtf16(character.code, out);
      i += character.length;
    } else {
      out += static_cast<char16_t>(kReplacementCharacter);
      ++i;
    }
  }
  return out;
}

std::string Utf8Of(char32_t code) { return std::string(EncodeUtf8(code).View()); }

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t unit = utf16[i];
    if (HighSurrogate(unit) && i + 1 < utf16.size() && LowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

}  // namespace whirligo
