#include "tests/support/parser_oracle.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "console/escaped_text.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_reply.h"

namespace whirligo::oracle {

namespace {

using Nanos = KeyDecoder::Nanos;

unsigned ByteAt(std::string_view input, std::size_t i) {
  return i < input.size() ? static_cast<unsigned char>(input[i]) : 0x100u;
}

// The length of what the decoder may drop at the start of `input`, or 0: a
// control string (OSC, DCS, SOS, PM, APC) with its content, up to its
// terminator (BEL, ST, CAN or SUB) or up to an Esc that breaks it off or the
// end; a control sequence cancelled by CAN or SUB.
std::size_t Dropped(std::string_view input, bool utf8) {
  const auto at = [&](std::size_t i) { return ByteAt(input, i); };
  const auto oneOf = [](unsigned byte, std::string_view bytes) {
    return byte < 0x100 && bytes.find(static_cast<char>(byte)) != std::string_view::npos;
  };
  std::size_t start = 0;
  bool string = false;
  if (at(0) == 0x1b && oneOf(at(1), "]PX^_[")) {
    start = 2;
    string = at(1) != '[';
  } else if (!utf8 && oneOf(at(0), "\x9d\x90\x98\x9e\x9f\x9b")) {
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

// A control sequence's run at the start of `input`, whole or not: the
// introducer (Esc [ or, outside UTF-8, the byte 0x9b), the parameter and
// intermediate bytes in any order, as the decoder reads them, and the final
// byte where one follows; 0 where no sequence starts.
std::size_t ControlSequenceRun(std::string_view input, bool utf8) {
  std::size_t i = 0;
  if (ByteAt(input, 0) == 0x1b && ByteAt(input, 1) == '[') {
    i = 2;
  } else if (!utf8 && ByteAt(input, 0) == 0x9b) {
    i = 1;
  } else {
    return 0;
  }
  while (ByteAt(input, i) >= 0x20 && ByteAt(input, i) <= 0x3f) ++i;
  return ByteAt(input, i) >= 0x40 && ByteAt(input, i) <= 0x7e ? i + 1 : i;
}

// A whole control sequence at the start of `input`, final byte and all: its
// length, or 0.
std::size_t ControlSequence(std::string_view input, bool utf8) {
  const std::size_t length = ControlSequenceRun(input, utf8);
  const std::size_t introducer = ByteAt(input, 0) == 0x1b ? 2 : 1;
  if (length <= introducer) return 0;
  const unsigned last = ByteAt(input, length - 1);
  return last >= 0x40 && last <= 0x7e ? length : 0;
}

// The length of an answer of `kind` at the start of `input`, or 0: a whole
// control sequence with the kind's final byte.
std::size_t AnswerOf(TerminalReply::Kind kind, std::string_view input, bool utf8) {
  const std::size_t length = ControlSequence(input, utf8);
  if (length == 0) return 0;
  const char final = input[length - 1];
  switch (kind) {
    case TerminalReply::Kind::kDeviceAttributes:
      return final == 'c' ? length : 0;
    case TerminalReply::Kind::kModeReport:
      return final == 'y' ? length : 0;
    case TerminalReply::Kind::kCursorPosition:
      return final == 'R' ? length : 0;
  }
  return 0;
}

// Whether a key has the form of an answer that is never a key: device
// attributes (CSI ? ... c) or a mode report (CSI ? number ; number $ y).
bool AnswerForm(std::string_view key, bool utf8) {
  if (key.empty() || ControlSequence(key, utf8) != key.size()) return false;
  std::string_view parameters = key.substr(key[0] == '\x1b' ? 2 : 1);
  if (!parameters.starts_with('?')) return false;
  if (parameters.ends_with('c')) return true;
  if (!parameters.ends_with("$y")) return false;
  parameters = parameters.substr(1, parameters.size() - 3);
  const std::size_t semicolon = parameters.find(';');
  const auto number = [](std::string_view digits) {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return semicolon != std::string_view::npos && number(parameters.substr(0, semicolon)) &&
         number(parameters.substr(semicolon + 1));
}

// The length of the key's bytes at the start of `input`: its very bytes,
// or a known sequence whose key it is (outside UTF-8 an 8-bit CSI or SS3
// stands for its Esc form); 0 when it does not stand there.
std::size_t KeyAt(std::string_view input, const std::string& key, bool utf8) {
  if (input.starts_with(key)) return key.size();
  std::string here(input);
  std::size_t shortened = 0;
  if (!utf8 && !here.empty() && (here[0] == '\x9b' || here[0] == '\x8f')) {
    here = std::string{'\x1b', here[0] == '\x9b' ? '[' : 'O'} + here.substr(1);
    shortened = 1;
  }
  for (const KeySequence& sequence : StandardKeySequences()) {
    if (sequence.key == key && here.starts_with(sequence.bytes)) return sequence.bytes.size() - shortened;
  }
  return 0;
}

// A key that is part of a long run of Esc bytes, given out as it comes.
bool LongRunPart(std::string_view key) {
  return key.size() == KeyDecoder::kLongestSequence && key.find_first_not_of('\x1b') == std::string_view::npos;
}

// Walks the input along the keys and the answers, with only what the
// decoder may drop between them (and a control sequence longer than any
// key, whole or cut off). Where a key could stand at once or after something dropped, both
// ways are tried (the walks that failed are remembered, so the search stays
// small). Returns the fault, or "" when every byte and every answer is
// accounted for.
class Walk {
 public:
  Walk(std::string_view input, const std::vector<std::string>& keys, const std::vector<TerminalReply>& replies,
       bool utf8)
      : input_(input), keys_(keys), replies_(replies), utf8_(utf8) {}

  std::string Fault() {
    for (const std::string& key : keys_) {
      if (key.empty()) return "an empty key";
      if (AnswerForm(key, utf8_)) return "the answer " + Shown(key) + " given out as a key";
    }
    if (From(0, 0, 0)) return "";
    return "the keys and answers do not account for the bytes from " + std::to_string(furthest_) + " on (key " +
           std::to_string(furthestKey_ + 1) + " of " + std::to_string(keys_.size()) + "): keys " + ShownKeys() + ", " +
           std::to_string(replies_.size()) + " answers";
  }

 private:
  // Whether the keys from `key` on and the answers from `answered` on
  // account for the input from `at` on.
  bool From(std::size_t key, std::size_t at, std::size_t answered) {
    const std::string_view rest = input_.substr(at);
    if (key == keys_.size() && answered == replies_.size() && rest.empty()) return true;
    if (!failed_.insert({key, at, answered}).second) return false;
    if (at > furthest_) {
      furthest_ = at;
      furthestKey_ = key;
    }
    if (key < keys_.size()) {
      if (const std::size_t length = KeyAt(rest, keys_[key], utf8_);
          length > 0 && From(key + 1, at + length, answered)) {
        return true;
      }
    }
    if (answered < replies_.size()) {
      if (const std::size_t length = AnswerOf(replies_[answered].kind, rest, utf8_);
          length > 0 && From(key, at + length, answered + 1)) {
        return true;
      }
    }
    if (const std::size_t dropped = Dropped(rest, utf8_); dropped > 0 && From(key, at + dropped, answered)) return true;
    // Right after part of a long run of Esc bytes, the one or two Esc
    // bytes left of it are dropped, so that they make no Esc command.
    if (key > 0 && LongRunPart(keys_[key - 1])) {
      for (std::size_t n = 1; n <= 2 && ByteAt(rest, n - 1) == 0x1b; ++n) {
        if (From(key, at + n, answered)) return true;
      }
    }
    // A control sequence longer than any key, whole or cut off, which is no
    // answer.
    const std::size_t length = ControlSequenceRun(rest, utf8_);
    return length > KeyDecoder::kLongestSequence && From(key, at + length, answered);
  }

  std::string ShownKeys() const {
    std::string shown;
    for (const std::string& key : keys_) {
      if (!shown.empty()) shown += ' ';
      shown += Shown(key);
    }
    return shown.empty() ? "none" : shown;
  }

  std::string_view input_;
  const std::vector<std::string>& keys_;
  const std::vector<TerminalReply>& replies_;
  bool utf8_;
  std::set<std::tuple<std::size_t, std::size_t, std::size_t>> failed_;
  std::size_t furthest_ = 0;  // the walk that went furthest, for the fault
  std::size_t furthestKey_ = 0;
};

// Every key the decoder makes from the bytes, fed in random pieces a
// nanosecond apart and read between them, then read on to each deadline
// until nothing waits. A key must come at every deadline, unless what
// waited was dropped.
std::vector<std::string> DecodeInPieces(KeyDecoder& decoder, std::string_view bytes, std::mt19937& random, Nanos& now,
                                        std::string& fault) {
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
    if (!deadline) {
      fault = "bytes wait with no deadline";
      break;
    }
    now = std::max(now, *deadline);
    const std::optional<std::string> key = decoder.Next(now);
    if (!key) {
      if (!decoder.Empty()) fault = "no key at the deadline";
      break;
    }
    keys.push_back(*key);
    while (auto more = decoder.Next(now)) keys.push_back(*more);
  }
  return keys;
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

}  // namespace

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

DecoderCheck CheckKeyDecoder(std::string_view bytes, bool utf8, std::uint32_t piecesSeed, int cursorReports) {
  DecoderCheck check;
  KeyDecoder whole(utf8);
  whole.AwaitCursorReports(cursorReports);
  whole.Feed(bytes, Nanos{0});
  std::vector<std::string> keys;
  while (auto key = whole.Next(KeyDecoder::kAnswerDelay + Nanos{1})) keys.push_back(*key);
  if (!whole.Empty()) {
    check.fault = "bytes still wait after every delay";
    return check;
  }
  const std::vector<TerminalReply> replies = whole.TakeReplies();
  check.fault = Walk(bytes, keys, replies, utf8).Fault();
  if (!check.fault.empty()) return check;
  for (const std::string& key : keys) check.knownSequences += key.size() == 2 && key[0] == '\0' ? 1 : 0;

  // The same bytes in pieces that come within the escape delay make the
  // same keys and answers; then a lone Esc, later, is the Esc key once the
  // delay is over and not before.
  std::mt19937 random(piecesSeed);
  KeyDecoder pieces(utf8);
  pieces.AwaitCursorReports(cursorReports);
  Nanos now{1000};
  if (DecodeInPieces(pieces, bytes, random, now, check.fault) != keys) {
    if (check.fault.empty()) check.fault = "other keys when fed in pieces";
    return check;
  }
  if (!check.fault.empty()) return check;
  if (pieces.TakeReplies() != replies) {
    check.fault = "other answers when fed in pieces";
    return check;
  }
  // (While cursor reports are awaited, an Esc waits longer for the rest of
  // a split answer.) The Esc comes once what came before has had the answer
  // delay to end: a string too long to keep is dropped as it comes, so
  // nothing of it waits, but bytes sooner than that still belong to it.
  if (cursorReports > 0) return check;
  now += KeyDecoder::kAnswerDelay + KeyDecoder::kEscapeDelay;
  pieces.Feed("\x1b", now);
  if (pieces.Next(now) || pieces.Next(now + KeyDecoder::kEscapeDelay - Nanos{1})) {
    check.fault = "a lone Esc came before the escape delay";
  } else if (pieces.Next(now + KeyDecoder::kEscapeDelay + Nanos{1}) != std::optional<std::string>("\x1b")) {
    check.fault = "a lone Esc was no Esc key after the escape delay";
  } else if (!pieces.Empty()) {
    check.fault = "bytes wait after the lone Esc";
  }
  return check;
}

std::string CheckEscapedText(std::string_view text) {
  const std::string escaped = EscapedText(text);
  for (std::size_t i = 0; i < escaped.size();) {
    const auto c = static_cast<unsigned char>(escaped[i]);
    if (c >= 32 && c <= 126) {
      ++i;
      continue;
    }
    const std::size_t length = ShowableCharacter(std::string_view(escaped).substr(i));
    if (length == 0) return "byte " + std::to_string(i) + " of " + Shown(escaped) + " is not printable";
    i += length;
  }
  if (Unescaped(escaped) != std::optional<std::string>(text)) return Shown(escaped) + " does not give the text back";
  return "";
}

}  // namespace whirligo::oracle
