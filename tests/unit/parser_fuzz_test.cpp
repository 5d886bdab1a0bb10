// The two parsers of outside bytes, fed many seeded random byte strings:
// the key decoder (what the terminal sends) and the escaping of outside text
// (a command-line word). Each run is bounded and its seed fixed, so a fault
// found comes back on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/escaped_text.h"
#include "terminal/key_decoder.h"

namespace whirligo {
namespace {

using Nanos = KeyDecoder::Nanos;

// Bytes that make the decoder's cases likely: Esc and the sequence
// introducers, digits and separators, UTF-8 leads and continuations, C0 and
// C1 controls, and any byte at all.
std::string RandomBytes(std::mt19937& random, std::size_t most) {
  static constexpr char kLikely[] = {'\x1b', '\x1b', '[', 'O', '1', '5', ';', '~', 'A', 'M', 'P', 'Z',
                                     '\r',   '\0',   ' ', 'a', '\xc3', '\xa9', '\xe2', '\x96', '\x88',
                                     '\xf0', '\x9f', '\x80', '\x9b', '\xff', '\x7f', '\\'};
  std::string bytes(random() % (most + 1), '\0');
  for (char& byte : bytes) {
    if (random() % 3 == 0) {
      byte = static_cast<char>(random() % 256);
    } else {
      byte = kLikely[random() % sizeof kLikely];
    }
  }
  return bytes;
}

// Random bytes with known key sequences, whole or cut off, among them.
std::string RandomTerminalBytes(std::mt19937& random, std::size_t most) {
  const std::vector<KeySequence>& known = StandardKeySequences();
  std::string bytes;
  while (bytes.size() < most) {
    if (random() % 3 == 0) {
      const std::string& sequence = known[random() % known.size()].bytes;
      bytes += random() % 4 == 0 ? sequence.substr(0, 1 + random() % sequence.size()) : sequence;
    } else {
      bytes += RandomBytes(random, 4);
    }
    if (random() % 6 == 0) break;
  }
  return bytes;
}

// The length of what the decoder may drop at the start of `input`, or 0: a
// control string (OSC, DCS) with its content, up to its terminator (BEL,
// ST, CAN or SUB) or up to an Esc that breaks it off or the end; a control
// sequence cancelled by CAN or SUB.
std::size_t Dropped(std::string_view input, bool utf8) {
  const auto at = [&](std::size_t i) { return i < input.size() ? static_cast<unsigned char>(input[i]) : 0x100u; };
  std::size_t start = 0;
  bool string = false;
  if (at(0) == 0x1b && (at(1) == ']' || at(1) == 'P' || at(1) == '[')) {
    start = 2;
    string = at(1) != '[';
  } else if (!utf8 && (at(0) == 0x9d || at(0) == 0x90 || at(0) == 0x9b)) {
    start = 1;
    string = at(0) != 0x9b;
  } else {
    return 0;
  }
  if (start >= input.size()) return 0;
  for (std::size_t i = start; i < input.size(); ++i) {
    const unsigned byte = at(i);
    if (byte == 0x18 || byte == 0x1a) return i + 1;
    if (!string) {
      if (byte < 0x20 || byte > 0x3f) return 0;
      continue;
    }
    if (byte == 0x07 || (!utf8 && byte == 0x9c)) return i + 1;
    if (byte == 0x1b) return at(i + 1) == '\\' ? i + 2 : i;
  }
  return string ? input.size() : 0;
}

// Walks the input along the keys: each key is either the very bytes it came
// from, or the key of a known sequence that stands there, with only what the
// decoder may drop between them. Returns where the walk stopped with no
// explanation for a key, or the input's size when every byte is accounted
// for.
std::size_t AccountFor(std::string_view input, const std::vector<std::string>& keys, std::string* unexplained,
                       bool utf8) {
  std::size_t at = 0;
  const auto skipDropped = [&] {
    while (const std::size_t dropped = Dropped(input.substr(at), utf8)) at += dropped;
  };
  for (const std::string& key : keys) {
    skipDropped();
    if (input.substr(at).starts_with(key)) {
      at += key.size();
      continue;
    }
    // Outside UTF-8, an 8-bit CSI or SS3 stands for its Esc form.
    std::string here(input.substr(at));
    std::size_t shortened = 0;
    if (!utf8 && !here.empty() && (here[0] == '\x9b' || here[0] == '\x8f')) {
      here = std::string{'\x1b', here[0] == '\x9b' ? '[' : 'O'} + here.substr(1);
      shortened = 1;
    }
    bool found = false;
    for (const KeySequence& sequence : StandardKeySequences()) {
      if (sequence.key == key && here.starts_with(sequence.bytes)) {
        at += sequence.bytes.size() - shortened;
        found = true;
        break;
      }
    }
    if (!found) {
      *unexplained = key;
      return at;
    }
  }
  skipDropped();
  return at;
}

std::string Shown(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) {
    text += "\\x";
    text += kHex[c >> 4];
    text += kHex[c & 15];
  }
  return text;
}

// Every key the decoder makes from the bytes, fed in random pieces a
// nanosecond apart and read between them, then read on to each deadline
// until nothing waits. A key must come at every deadline, unless what
// waited was dropped.
std::vector<std::string> DecodeInPieces(KeyDecoder& decoder, std::string_view bytes, std::mt19937& random,
                                        Nanos& now) {
  std::vector<std::string> keys;
  std::size_t fed = 0;
  while (fed < bytes.size()) {
    const std::size_t piece = 1 + random() % (bytes.size() - fed);
    decoder.Feed(bytes.substr(fed, piece), now);
    fed += piece;
    while (auto key = decoder.Next(now)) keys.push_back(*key);
    now += Nanos{1};
  }
  while (!decoder.Empty()) {
    const std::optional<Nanos> deadline = decoder.Deadline();
    EXPECT_TRUE(deadline.has_value()) << "bytes wait with no deadline";
    if (!deadline) break;
    now = std::max(now, *deadline);
    const std::optional<std::string> key = decoder.Next(now);
    EXPECT_TRUE(key.has_value() || decoder.Empty()) << "no key at the deadline";
    if (!key) break;
    keys.push_back(*key);
    while (auto more = decoder.Next(now)) keys.push_back(*more);
  }
  return keys;
}

TEST(ParserFuzzTest, TheKeyDecoderAccountsForEveryByte) {
  std::mt19937 random(1892);
  int knownSequences = 0;  // keys that are not their own bytes: the runs reach the sequence table
  for (bool utf8 : {true, false}) {
    for (int run = 0; run < 3000; ++run) {
      const std::string bytes = RandomTerminalBytes(random, 24);
      SCOPED_TRACE(Shown(bytes) + (utf8 ? " in UTF-8" : " in bytes"));

      KeyDecoder whole(utf8);
      whole.Feed(bytes, Nanos{0});
      std::vector<std::string> keys;
      while (auto key = whole.Next(KeyDecoder::kAnswerDelay + Nanos{1})) keys.push_back(*key);
      ASSERT_TRUE(whole.Empty());
      std::string unexplained;
      ASSERT_EQ(AccountFor(bytes, keys, &unexplained, utf8), bytes.size()) << "key " << Shown(unexplained);
      for (const std::string& key : keys) {
        ASSERT_FALSE(key.empty());
        if (key.size() == 2 && key[0] == '\0') ++knownSequences;
      }

      // The same bytes in pieces that come within the escape delay make the
      // same keys; then a lone Esc, later, is the Esc key once the delay is
      // over and not before.
      KeyDecoder pieces(utf8);
      Nanos now{1000};
      ASSERT_EQ(DecodeInPieces(pieces, bytes, random, now), keys);
      now += KeyDecoder::kEscapeDelay * 2;
      pieces.Feed("\x1b", now);
      ASSERT_FALSE(pieces.Next(now).has_value());
      ASSERT_FALSE(pieces.Next(now + KeyDecoder::kEscapeDelay - Nanos{1}).has_value());
      ASSERT_EQ(pieces.Next(now + KeyDecoder::kEscapeDelay + Nanos{1}), std::optional<std::string>("\x1b"));
      ASSERT_TRUE(pieces.Empty());
    }
  }
  EXPECT_GT(knownSequences, 100);
}

// The length of the valid UTF-8 sequence of a character from U+00A0 on at
// the start of `text`, or 0.
std::size_t ShowableCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code < 0xA0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// The text back from its escaped form: \\ is a backslash, \xHH a byte.
std::optional<std::string> Unescaped(std::string_view escaped) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string text;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      text += escaped[i];
      continue;
    }
    if (i + 1 < escaped.size() && escaped[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else if (i + 3 < escaped.size() && escaped[i + 1] == 'x' && hex(escaped[i + 2]) >= 0 &&
               hex(escaped[i + 3]) >= 0) {
      text += static_cast<char>(hex(escaped[i + 2]) * 16 + hex(escaped[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

TEST(ParserFuzzTest, EscapedTextIsPrintableAndGivesTheTextBack) {
  std::mt19937 random(2611);
  for (int run = 0; run < 6000; ++run) {
    const std::string text = RandomBytes(random, 32);
    SCOPED_TRACE(Shown(text));
    const std::string escaped = EscapedText(text);
    for (std::size_t i = 0; i < escaped.size();) {
      const auto c = static_cast<unsigned char>(escaped[i]);
      if (c >= 32 && c <= 126) {
        ++i;
        continue;
      }
      const std::size_t length = ShowableCharacter(std::string_view(escaped).substr(i));
      ASSERT_GT(length, 0u) << "byte " << i << " of " << Shown(escaped);
      i += length;
    }
    ASSERT_EQ(Unescaped(escaped), std::optional<std::string>(text)) << Shown(escaped);
  }
}

}  // namespace
}  // namespace whirligo
