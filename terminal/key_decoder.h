// Key decoding: from the bytes a terminal sends to the keys the program
// reads. A key is one character ("\x1b" Esc, "\r" Enter, " ", letters, a
// UTF-8 character), or "\0" and a PC scan code for a function or cursor key,
// or, for any other sequence the terminal sends (Alt with a key, a cursor key
// with modifiers, a cut-off sequence), the bytes of that sequence: a key that
// is no command.
//
// Esc alone is the Esc key only when nothing follows it within the escape
// delay; an Esc with more input right behind it starts a sequence, whatever
// the following bytes are. Two Esc bytes with nothing behind them are one
// key, kEscTwice (Esc pressed twice in quick succession, or Alt-Esc); a run
// of three or more is no command, however long, and comes as keys of at most
// kLongestSequence bytes.
//
// What the terminal sends that is not a key is read by its grammar
// (control_syntax.h), whatever its length, and never becomes a key: the
// answers to the display's questions (terminal_reply.h), put aside for
// TakeReplies, and any control sequence longer than a key ever is, any
// control string (OSC, DCS, SOS, PM, APC), anything cancelled by CAN or SUB, dropped. Mode
// reports (DECRPM) and device attributes (DA1) are answers at any time,
// however often or late they come; a cursor position report only while one
// is awaited, or when it repeats the awaited one within kAnswerDelay of it
// (otherwise it is the key it looks like: xterm's F3 with modifiers). An Esc right before an answer
// is a key of its own, since no key sends an answer. Mouse reports are keys.
//
// While answers are awaited, a sequence split after its Esc (a slow link
// does that) waits kAnswerDelay for its rest before the Esc counts as the
// key; a control string waits as long for its terminator.
//
// Every call does a bounded amount of work: a key is never longer than
// kLongestSequence bytes (a run of Esc bytes no more than that plus two),
// what is read aside never more than kLongestAnswer (past that the rest of
// it is dropped as it comes), so any input is decoded in time linear in its
// length and in constant stack.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/control_syntax.h"
#include "terminal/terminal_reply.h"

namespace whirligo {

struct KeySequence {
  std::string bytes;  // what the terminal sends
  std::string key;    // the key it is
};

inline constexpr std::string_view kEscTwice = "\x1b\x1b";

// The sequences of the common terminals for the keys with a PC scan code, in
// both cursor-key modes, and the keypad Enter (Esc O M).
const std::vector<KeySequence>& StandardKeySequences();

// The key of a terminal description's key capability ("kcuu1", "kf1", "kent"
// ...), or "" for one the program has no key for.
std::string KeyOfCapability(std::string_view capability);

class KeyDecoder {
 public:
  using Nanos = std::chrono::nanoseconds;
  static constexpr Nanos kEscapeDelay{25'000'000};
  static constexpr Nanos kAnswerDelay{300'000'000};
  static constexpr std::size_t kLongestSequence = 32;
  static constexpr std::size_t kLongestAnswer = 4096;

  // `utf8`: characters come as UTF-8; otherwise each byte is a character.
  // `extra`: the terminal's own key sequences, known besides the standard.
  explicit KeyDecoder(bool utf8, const std::vector<KeySequence>& extra = {}, Nanos escapeDelay = kEscapeDelay);

  // Bytes read from the terminal at time `now`.
  void Feed(std::string_view bytes, Nanos now);

  // The next key, if the bytes waiting make one by `now`. Bytes that may
  // still be the start of a longer sequence wait for the escape delay after
  // the last byte came. Answers on the way are put aside for TakeReplies.
  std::optional<std::string> Next(Nanos now);

  // When the bytes waiting become a key even if nothing more comes.
  std::optional<Nanos> Deadline() const;

  bool Empty() const { return head_ == buffer_.size(); }
  // Answers read and not yet taken.
  bool HasReplies() const { return !replies_.empty(); }

  // The next `count` cursor position reports are answers, not keys, up to
  // the answer of device attributes (which a terminal sends after them).
  void AwaitCursorReports(int count) { cursorReports_ = count; }
  // Answers are on their way until the answer of device attributes, or
  // `until` at the latest: meanwhile an Esc waits kAnswerDelay for the rest
  // of its sequence.
  void AwaitAnswers(Nanos until) { answersUntil_ = until; }

  // The answers read so far, in their order, and forgotten here.
  std::vector<TerminalReply> TakeReplies();

 private:
  // What the bytes at the head make.
  struct Piece {
    enum class Kind { kWait, kKey, kReply, kNothing } kind = Kind::kWait;
    std::size_t length = 0;
    std::string known;  // the key of a known sequence
    TerminalReply reply;
    Nanos wait{0};  // of kWait: how long after the last byte
  };
  static Piece Key(std::size_t length, std::string known = {});
  static Piece Nothing(std::size_t length);
  static Piece Wait(Nanos delay);
  static Piece Answer(std::size_t length, const TerminalReply& reply);

  std::string_view Waiting() const { return std::string_view(buffer_).substr(head_); }
  Nanos EscDelay() const { return lastByte_ < answersUntil_ ? kAnswerDelay : escapeDelay_; }
  Piece PieceAt(std::string_view bytes, Nanos elapsed);
  Piece CharacterPiece(std::string_view bytes, Nanos elapsed) const;
  Piece EscapePiece(std::string_view bytes, Nanos elapsed);
  Piece EscRun(std::size_t length);
  Piece Sequence(std::string_view bytes, Nanos elapsed);
  Piece Introduced(std::string_view bytes, std::size_t start, Introducer introducer, Nanos elapsed);
  Piece ControlSequence(std::string_view bytes, std::size_t start, bool complete);
  Piece MouseReport(std::string_view bytes, std::size_t start, bool complete) const;
  Piece ShiftedKey(std::string_view bytes, std::size_t start, bool complete) const;
  Piece ControlString(std::string_view bytes, std::size_t start, Nanos elapsed);
  Piece Discarded(std::string_view bytes, Nanos elapsed);
  std::optional<Piece> KnownSequence(std::string_view bytes, std::size_t start, bool complete) const;
  std::optional<TerminalReply> Reply(std::string_view parameters, char final) const;
  void Note(const TerminalReply& reply);
  std::size_t CharacterLength(std::string_view bytes, bool complete) const;

  bool utf8_;
  Nanos escapeDelay_;
  std::vector<KeySequence> sequences_;
  std::string buffer_;
  std::size_t head_ = 0;
  Nanos lastByte_{0};
  Nanos waitDelay_{0};     // how long the head waits after the last byte
  bool inEscRun_ = false;  // the Esc bytes at the head go on a run already given out in part
  // The rest of a sequence or string too long to keep, dropped as it comes.
  Introducer discarding_ = Introducer::kNone;
  int cursorReports_ = 0;
  Nanos answersUntil_{0};
  std::optional<TerminalReply> lastPosition_;  // the last awaited cursor position report
  Nanos positionAt_{0};                        // when it came
  std::vector<TerminalReply> replies_;
};

}  // namespace whirligo
