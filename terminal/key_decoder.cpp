#include "terminal/key_decoder.h"

#include <algorithm>

#include "console/utf8.h"
#include "terminal/control_syntax.h"
#include "terminal/pc_keys.h"

namespace whirligo {

namespace {

constexpr char kEsc = '\x1b';
// A run of Esc bytes this long gives out kLongestSequence of them as a key,
// keeping three or more behind it, so that its last key is never Esc nor
// kEscTwice.
constexpr std::size_t kLongRun = KeyDecoder::kLongestSequence + 3;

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
  // What was being dropped ended long ago: these bytes are new.
  if (now - lastByte_ >= kAnswerDelay) discarding_ = Introducer::kNone;
  if (head_ == buffer_.size()) {
    buffer_.clear();
    head_ = 0;
  } else if (head_ > 4096) {
    buffer_.erase(0, head_);
    head_ = 0;
  }
  buffer_.append(bytes);
  lastByte_ = now;
  waitDelay_ = std::min(escapeDelay_, kAnswerDelay);
}

std::optional<KeyDecoder::Nanos> KeyDecoder::Deadline() const {
  if (Empty()) return std::nullopt;
  return lastByte_ + waitDelay_;
}

std::vector<TerminalReply> KeyDecoder::TakeReplies() {
  std::vector<TerminalReply> replies;
  replies.swap(replies_);
  return replies;
}

KeyDecoder::Piece KeyDecoder::Key(std::size_t length, std::string known) {
  return {Piece::Kind::kKey, length, std::move(known), {}, {}};
}
KeyDecoder::Piece KeyDecoder::Nothing(std::size_t length) { return {Piece::Kind::kNothing, length, {}, {}, {}}; }
KeyDecoder::Piece KeyDecoder::Wait(Nanos delay) { return {Piece::Kind::kWait, 0, {}, {}, delay}; }
KeyDecoder::Piece KeyDecoder::Answer(std::size_t length, const TerminalReply& reply) {
  return {Piece::Kind::kReply, length, {}, reply, {}};
}

std::optional<std::string> KeyDecoder::Next(Nanos now) {
  for (;;) {
    const std::string_view bytes = Waiting();
    if (bytes.empty()) return std::nullopt;
    const Piece piece = PieceAt(bytes, now - lastByte_);
    switch (piece.kind) {
      case Piece::Kind::kWait:
        waitDelay_ = piece.wait;
        return std::nullopt;
      case Piece::Kind::kNothing:
        head_ += piece.length;
        continue;
      case Piece::Kind::kReply:
        head_ += piece.length;
        Note(piece.reply);
        continue;
      case Piece::Kind::kKey: {
        std::string key = piece.known.empty() ? std::string(bytes.substr(0, piece.length)) : piece.known;
        head_ += piece.length;
        return key;
      }
    }
  }
}

// An answer read: what it tells about the answers still to come.
void KeyDecoder::Note(const TerminalReply& reply) {
  if (reply.kind == TerminalReply::Kind::kDeviceAttributes) {
    // The terminal answers in order, and this answer comes last.
    cursorReports_ = 0;
    answersUntil_ = Nanos{0};
  }
  if (reply.kind == TerminalReply::Kind::kCursorPosition && cursorReports_ > 0) {
    // An awaited report opens the window in which the same report again
    // is an answer; the repeats themselves do not keep it open.
    --cursorReports_;
    lastPosition_ = reply;
    positionAt_ = lastByte_;
  }
  replies_.push_back(reply);
}

// What the bytes at the head make, `elapsed` after the last of them came.
KeyDecoder::Piece KeyDecoder::PieceAt(std::string_view bytes, Nanos elapsed) {
  if (discarding_ != Introducer::kNone) return Discarded(bytes, elapsed);
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead == static_cast<unsigned char>(kEsc)) return EscapePiece(bytes, elapsed);
  inEscRun_ = false;
  if (!utf8_) {
    if (const Introducer introducer = EightBitIntroducer(lead); introducer != Introducer::kNone) {
      return Introduced(bytes, 1, introducer, elapsed);
    }
  }
  return CharacterPiece(bytes, elapsed);
}

KeyDecoder::Piece KeyDecoder::CharacterPiece(std::string_view bytes, Nanos elapsed) const {
  const std::size_t length = CharacterLength(bytes, elapsed >= escapeDelay_);
  return length == 0 ? Wait(escapeDelay_) : Key(length);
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
KeyDecoder::Piece KeyDecoder::EscapePiece(std::string_view bytes, Nanos elapsed) {
  std::size_t run = 0;
  while (run < bytes.size() && run < kLongRun && bytes[run] == kEsc) ++run;
  if (run == kLongRun) {
    // A long run: part of it goes out now, as a key that is no command.
    inEscRun_ = true;
    return Key(kLongestSequence);
  }
  if (run == bytes.size()) {
    if (elapsed < EscDelay()) return Wait(EscDelay());
    return EscRun(run);
  }
  const Piece sequence = Sequence(bytes.substr(run - 1), elapsed);
  if (sequence.kind == Piece::Kind::kWait) return sequence;
  if (sequence.kind == Piece::Kind::kReply || sequence.kind == Piece::Kind::kNothing) {
    if (run == 1) {
      inEscRun_ = false;
      return sequence;
    }
    return EscRun(run - 1);  // the Esc bytes before what is no key, on their own
  }
  // Esc bytes before a sequence are Alt (or a run) with it: no command.
  const bool alone = run == 1;
  inEscRun_ = false;
  return Key(run - 1 + sequence.length, alone ? sequence.known : std::string());
}

// A run of `length` Esc bytes with nothing behind it: Esc, kEscTwice, or a
// key that is no command. The end of a long run given out in part is
// dropped where it would be one of the first two.
KeyDecoder::Piece KeyDecoder::EscRun(std::size_t length) {
  const bool tail = inEscRun_;
  inEscRun_ = false;
  if (tail && length <= 2) return Nothing(length);
  return Key(length);
}

// The sequence at the start of `bytes`: an Esc and a byte that is not Esc.
KeyDecoder::Piece KeyDecoder::Sequence(std::string_view bytes, Nanos elapsed) {
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (const Introducer introducer = SevenBitIntroducer(second); introducer != Introducer::kNone) {
    return Introduced(bytes, 2, introducer, elapsed);
  }
  const bool complete = elapsed >= EscDelay();
  if (auto known = KnownSequence(bytes, 2, complete)) return *known;
  if (second < 0x80 || !utf8_) return Key(2);  // Alt and a character
  // Alt with a UTF-8 character.
  const std::size_t character = CharacterLength(bytes.substr(1), complete);
  return character == 0 ? Wait(EscDelay()) : Key(1 + character);
}

// A sequence whose introducer takes the first `start` bytes.
KeyDecoder::Piece KeyDecoder::Introduced(std::string_view bytes, std::size_t start, Introducer introducer,
                                         Nanos elapsed) {
  const bool complete = elapsed >= EscDelay();
  // The introducer alone, and nothing behind it in time: Alt and its key
  // ("Esc [", "Esc ]", "Esc P", "Esc O").
  if (bytes.size() == start) return complete ? Key(start) : Wait(EscDelay());
  switch (introducer) {
    case Introducer::kCsi:
      return ControlSequence(bytes, start, complete);
    case Introducer::kSs3:
      return ShiftedKey(bytes, start, complete);
    case Introducer::kOsc:
    case Introducer::kDcs:
    case Introducer::kSos:
    case Introducer::kPm:
    case Introducer::kApc:
      return ControlString(bytes, start, elapsed);
    case Introducer::kNone:
      break;
  }
  return Key(start);
}

// A control sequence (ECMA-48 5.4): an answer, a known key, a mouse report,
// or another key; dropped where it is longer than any key.
KeyDecoder::Piece KeyDecoder::ControlSequence(std::string_view bytes, std::size_t start, bool complete) {
  // xterm's X10 mouse report: CSI M and three bytes of any value.
  if (bytes[start] == 'M') return MouseReport(bytes, start, complete);
  const SyntaxEnd end = ControlSequenceEnd(bytes, start, kLongestAnswer);
  if (end.kind == SyntaxEnd::Kind::kFinal) {
    const std::string_view parameters = bytes.substr(start, end.length - start - 1);
    if (auto reply = Reply(parameters, bytes[end.length - 1])) return Answer(end.length, *reply);
  }
  if (auto known = KnownSequence(bytes, start, complete)) return *known;
  switch (end.kind) {
    case SyntaxEnd::Kind::kOpen:
      if (!complete) return Wait(EscDelay());
      [[fallthrough]];
    case SyntaxEnd::Kind::kFinal:
    case SyntaxEnd::Kind::kCut:
      return end.length > kLongestSequence ? Nothing(end.length) : Key(end.length);
    case SyntaxEnd::Kind::kCancel:
      return Nothing(end.length);
    case SyntaxEnd::Kind::kTooLong:
      break;
  }
  // Too long to keep: dropped now, and its rest as it comes.
  discarding_ = Introducer::kCsi;
  return Nothing(end.length);
}

KeyDecoder::Piece KeyDecoder::MouseReport(std::string_view bytes, std::size_t start, bool complete) const {
  const std::size_t length = start + 4;
  if (bytes.size() >= length) return Key(length);
  return complete ? Key(bytes.size()) : Wait(EscDelay());
}

// SS3 and the one character it shifts (ECMA-48 8.3.120): F1-F4 and the
// keypad in application mode.
KeyDecoder::Piece KeyDecoder::ShiftedKey(std::string_view bytes, std::size_t start, bool complete) const {
  if (auto known = KnownSequence(bytes, start, complete)) return *known;
  const auto shifted = static_cast<unsigned char>(bytes[start]);
  return Key(shifted < 0x20 || shifted == 0x7F ? start : start + 1);
}

// A control string (OSC, DCS, SOS, PM, APC) is never a key: it
// is read to its terminator and dropped, or dropped when it stays open for
// kAnswerDelay.
KeyDecoder::Piece KeyDecoder::ControlString(std::string_view bytes, std::size_t start, Nanos elapsed) {
  const SyntaxEnd end = ControlStringEnd(bytes, start, kLongestAnswer, !utf8_);
  switch (end.kind) {
    case SyntaxEnd::Kind::kOpen:
      // Dropped once it has waited long enough; an Esc last, which may
      // have been the start of its terminator, is read on its own.
      if (elapsed < kAnswerDelay) return Wait(kAnswerDelay);
      return Nothing(end.length);
    case SyntaxEnd::Kind::kFinal:
    case SyntaxEnd::Kind::kCut:
    case SyntaxEnd::Kind::kCancel:
      return Nothing(end.length);
    case SyntaxEnd::Kind::kTooLong:
      break;
  }
  discarding_ = Introducer::kOsc;
  return Nothing(end.length);
}

// The rest of a sequence or string too long to keep, as it comes: up to its
// end, or all there is so far.
KeyDecoder::Piece KeyDecoder::Discarded(std::string_view bytes, Nanos elapsed) {
  const bool sequence = discarding_ == Introducer::kCsi;
  const SyntaxEnd end =
      sequence ? ControlSequenceEnd(bytes, 0, bytes.size()) : ControlStringEnd(bytes, 0, bytes.size(), !utf8_);
  if (end.kind == SyntaxEnd::Kind::kOpen || end.kind == SyntaxEnd::Kind::kTooLong) {
    if (end.length > 0) return Nothing(end.length);
    // An Esc last in a string may still begin its terminator: it waits for
    // the answer delay, as in a string still kept; after that the string is
    // over and the Esc is read on its own.
    if (elapsed < kAnswerDelay) return Wait(kAnswerDelay);
    discarding_ = Introducer::kNone;
    return PieceAt(bytes, elapsed);
  }
  discarding_ = Introducer::kNone;
  return Nothing(end.length);
}

// A known key's sequence at the head, the longest that matches (in 7-bit
// form: an 8-bit introducer stands for its Esc form); a wait while the bytes
// so far may still grow into one; or none.
std::optional<KeyDecoder::Piece> KeyDecoder::KnownSequence(std::string_view bytes, std::size_t start,
                                                           bool complete) const {
  std::string seven = start == 2 ? std::string(bytes.substr(0, 2)) : std::string{kEsc, bytes[0] == '\x8f' ? 'O' : '['};
  const std::size_t shift = 2 - start;  // what the 7-bit form adds
  seven.append(bytes.substr(start, kLongestSequence));
  const KeySequence* match = nullptr;
  bool mayGrow = false;
  for (const KeySequence& sequence : sequences_) {
    if (std::string_view(seven).starts_with(sequence.bytes)) {
      if (match == nullptr || sequence.bytes.size() > match->bytes.size()) match = &sequence;
    } else if (sequence.bytes.size() > seven.size() && sequence.bytes.starts_with(seven)) {
      mayGrow = true;
    }
  }
  if (mayGrow && !complete) return Wait(EscDelay());
  if (match != nullptr) return Key(match->bytes.size() - shift, match->key);
  return std::nullopt;
}

// The answer a whole control sequence is, from its parameter and
// intermediate bytes and its final byte; none for a key. The forms are
// xterm's ("Control Sequences": DA1 "CSI ? Ps c", DECRPM
// "CSI ? Ps ; Pm $ y", CPR "CSI r ; c R").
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
  if (final != 'R' || !Numbers(parameters, 2, &reply.first, &reply.second)) return std::nullopt;
  reply.kind = Kind::kCursorPosition;
  // Awaited, or the report just read sent again.
  if (cursorReports_ > 0) return reply;
  if (lastPosition_ == reply && lastByte_ - positionAt_ <= kAnswerDelay) return reply;
  return std::nullopt;
}

}  // namespace whirligo
