#include "terminal/key_decoder.h"

#include <algorithm>

#include "console/utf8.h"
#include "terminal/pc_keys.h"

namespace whirligo {

namespace {

constexpr char kEsc = '\x1b';
// A run of Esc bytes this long gives out kLongestSequence of them as a key,
// keeping three or more behind it, so that its last key is never Esc nor
// kEscTwice.
constexpr std::size_t kLongRun = KeyDecoder::kLongestSequence + 3;

bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsParameterOrIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }

// The decimal numbers of a control sequence's parameters "n;n;...", each at
// most 99999; false when the text is not that, or has not `count` numbers.
bool Numbers(std::string_view text, int count, int* first, int* second) {
  int values[2] = {0, 0};
  int index = 0;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (index < 2) values[index] = std::min(values[index] * 10 + (c - '0'), 99999);
      digit = true;
    } else if (c == ';') {
      if (!digit) return false;
      ++index;
      digit = false;
    } else {
      return false;
    }
  }
  if (!digit || index + 1 != count) return false;
  *first = values[0];
  *second = values[1];
  return true;
}

}  // namespace

std::string KeyOfCapability(std::string_view capability) {
  for (const KeyCapability& c : KeyCapabilities()) {
    if (c.name == capability) return KeyText(c.key);
  }
  return std::string();
}

const std::vector<KeySequence>& StandardKeySequences() {
  static const std::vector<KeySequence> kSequences = [] {
    std::vector<KeySequence> list;
    for (const StandardSequence& s : StandardSequences()) list.push_back({std::string(s.bytes), KeyText(s.key)});
    return list;
  }();
  return kSequences;
}

KeyDecoder::KeyDecoder(bool utf8, const std::vector<KeySequence>& extra, Nanos escapeDelay)
    : utf8_(utf8), escapeDelay_(escapeDelay), sequences_(StandardKeySequences()) {
  for (const KeySequence& sequence : extra) {
    // Only escape sequences: a description that names a plain character
    // for a key (some give "\r" for kent) must not take that character, nor
    // one that starts with two Esc bytes a run of them.
    if (sequence.bytes.size() < 2 || sequence.bytes[0] != kEsc || sequence.bytes[1] == kEsc) continue;
    if (sequence.key.empty() || sequence.bytes.size() > kLongestSequence) continue;
    auto known = std::find_if(sequences_.begin(), sequences_.end(),
                              [&](const KeySequence& s) { return s.bytes == sequence.bytes; });
    if (known == sequences_.end()) sequences_.push_back(sequence);
  }
}

void KeyDecoder::Feed(std::string_view bytes, Nanos now) {
  if (bytes.empty()) return;
  if (head_ == buffer_.size()) {
    buffer_.clear();
    head_ = 0;
  } else if (head_ > 4096) {
    buffer_.erase(0, head_);
    head_ = 0;
  }
  buffer_.append(bytes);
  lastByte_ = now;
}

std::optional<KeyDecoder::Nanos> KeyDecoder::Deadline() const {
  if (Empty()) return std::nullopt;
  return lastByte_ + escapeDelay_;
}

std::vector<TerminalReply> KeyDecoder::TakeReplies() {
  std::vector<TerminalReply> replies;
  replies.swap(replies_);
  return replies;
}

std::optional<std::string> KeyDecoder::Next(Nanos now) {
  const bool complete = now - lastByte_ >= escapeDelay_;
  for (;;) {
    const std::string_view bytes = Waiting();
    if (bytes.empty()) return std::nullopt;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first != static_cast<unsigned char>(kEsc)) {
      inEscRun_ = false;
      if (first == '\r') {
        head_ += 1;
        return std::string("\r");
      }
      const std::size_t length = CharacterLength(bytes, complete);
      if (length == 0) return std::nullopt;
      head_ += length;
      return std::string(bytes.substr(0, length));
    }
    const Piece piece = EscapePiece(bytes, complete);
    switch (piece.kind) {
      case Piece::Kind::kWait: return std::nullopt;
      case Piece::Kind::kNothing: head_ += piece.length; continue;
      case Piece::Kind::kReply:
        head_ += piece.length;
        if (piece.reply.kind == TerminalReply::Kind::kDeviceAttributes) cursorReports_ = 0;
        if (piece.reply.kind == TerminalReply::Kind::kCursorPosition) --cursorReports_;
        replies_.push_back(piece.reply);
        continue;
      case Piece::Kind::kKey: {
        std::string key = piece.known.empty() ? std::string(bytes.substr(0, piece.length)) : piece.known;
        head_ += piece.length;
        return key;
      }
    }
  }
}

// One character: a byte, or a whole UTF-8 character. A byte that cannot
// start one, or a character cut off, is a key of its own byte.
std::size_t KeyDecoder::CharacterLength(std::string_view bytes, bool complete) const {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (!utf8_ || lead < 0x80) return 1;
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0) return 1;  // a continuation byte or a byte UTF-8 never uses
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return complete ? 1 : 0;
    if (!Utf8Continuation(static_cast<unsigned char>(bytes[i]))) return 1;
  }
  return length;
}

// What starts with Esc: the run of Esc bytes at the head (looked at no
// further than kLongRun), and the sequence its last Esc starts.
KeyDecoder::Piece KeyDecoder::EscapePiece(std::string_view bytes, bool complete) {
  std::size_t run = 0;
  while (run < bytes.size() && run < kLongRun && bytes[run] == kEsc) ++run;
  if (run == kLongRun) {
    // A long run: part of it goes out now, as a key that is no command.
    inEscRun_ = true;
    return {Piece::Kind::kKey, kLongestSequence, {}, {}};
  }
  if (run == bytes.size()) {
    if (!complete) return {};
    return EscRun(run);
  }
  const Piece sequence = Sequence(bytes.substr(run - 1), complete);
  if (sequence.kind == Piece::Kind::kWait) return sequence;
  if (sequence.kind == Piece::Kind::kReply) {
    if (run == 1) {
      inEscRun_ = false;
      return sequence;
    }
    return EscRun(run - 1);  // the Esc bytes before the answer, on their own
  }
  // Esc bytes before a sequence are Alt (or a run) with it: no command.
  const bool alone = run == 1;
  inEscRun_ = false;
  return {Piece::Kind::kKey, run - 1 + sequence.length, alone ? sequence.known : std::string(), {}};
}

// A run of `length` Esc bytes with nothing behind it: Esc, kEscTwice, or a
// key that is no command. The end of a long run given out in part is
// dropped where it would be one of the first two.
KeyDecoder::Piece KeyDecoder::EscRun(std::size_t length) {
  const bool tail = inEscRun_;
  inEscRun_ = false;
  if (tail && length <= 2) return {Piece::Kind::kNothing, length, {}, {}};
  return {Piece::Kind::kKey, length, {}, {}};
}

// The sequence at the start of `bytes`: an Esc and a byte that is not Esc.
KeyDecoder::Piece KeyDecoder::Sequence(std::string_view bytes, bool complete) const {
  const auto second = static_cast<unsigned char>(bytes[1]);

  // A control sequence that is an answer.
  if (second == '[') {
    for (std::size_t i = 2; i < bytes.size() && i < kLongestSequence; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (IsFinal(byte)) {
        if (auto reply = Reply(bytes.substr(2, i - 2), static_cast<char>(byte))) {
          return {Piece::Kind::kReply, i + 1, {}, *reply};
        }
        break;
      }
      if (!IsParameterOrIntermediate(byte)) break;
    }
  }

  // A known sequence, the longest that matches; or wait while the bytes so
  // far may still grow into one.
  const KeySequence* match = nullptr;
  bool mayGrow = false;
  for (const KeySequence& sequence : sequences_) {
    if (bytes.substr(0, sequence.bytes.size()) == sequence.bytes) {
      if (match == nullptr || sequence.bytes.size() > match->bytes.size()) match = &sequence;
    } else if (sequence.bytes.size() > bytes.size() && sequence.bytes.compare(0, bytes.size(), bytes) == 0) {
      mayGrow = true;
    }
  }
  if (mayGrow && !complete) return {};
  if (match != nullptr) return {Piece::Kind::kKey, match->bytes.size(), match->key, {}};

  const auto key = [](std::size_t length) { return Piece{Piece::Kind::kKey, length, {}, {}}; };
  if (second == '[') {
    // A control sequence: parameter and intermediate bytes up to a final
    // byte. A byte that cannot be in it ends it early.
    for (std::size_t i = 2; i < bytes.size() && i < kLongestSequence; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (IsFinal(byte)) return key(i + 1);
      if (!IsParameterOrIntermediate(byte)) return key(i);
    }
    if (bytes.size() >= kLongestSequence) return key(kLongestSequence);
    return complete ? key(bytes.size()) : Piece{};
  }
  if (second == 'O') {
    if (bytes.size() < 3) return complete ? key(2) : Piece{};
    const auto third = static_cast<unsigned char>(bytes[2]);
    return key(third < 0x20 || third == 0x7F ? 2 : 3);
  }
  if (second < 0x80 || !utf8_) return key(2);
  // Alt with a UTF-8 character.
  const std::size_t character = CharacterLength(bytes.substr(1), complete);
  return character == 0 ? Piece{} : key(1 + character);
}

// The answer a whole control sequence is, from its parameter and
// intermediate bytes and its final byte; none for a key.
std::optional<TerminalReply> KeyDecoder::Reply(std::string_view parameters, char final) const {
  using Kind = TerminalReply::Kind;
  TerminalReply reply;
  if (final == 'c' && parameters.starts_with('?')) {
    reply.kind = Kind::kDeviceAttributes;
    return reply;
  }
  if (final == 'y' && parameters.starts_with('?') && parameters.ends_with('$') &&
      Numbers(parameters.substr(1, parameters.size() - 2), 2, &reply.first, &reply.second)) {
    reply.kind = Kind::kModeReport;
    return reply;
  }
  if (final == 'R' && cursorReports_ > 0 && Numbers(parameters, 2, &reply.first, &reply.second)) {
    reply.kind = Kind::kCursorPosition;
    return reply;
  }
  return std::nullopt;
}

}  // namespace whirligo
