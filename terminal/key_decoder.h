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
// The terminal's answers to the display's questions (terminal_reply.h) are
// read here too and are never keys: mode reports and device attributes
// always, cursor position reports while they are awaited (a report looks
// like a function key with modifiers). An Esc right before an answer is a
// key of its own, since no key sends an answer.
//
// Every call does a bounded amount of work: a key is never longer than
// kLongestSequence bytes (a run of Esc bytes no more than that plus two), so
// any input is decoded in time linear in its length and in constant stack.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  static constexpr std::size_t kLongestSequence = 32;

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

  // The next `count` cursor position reports are answers, not keys, up to
  // the answer of device attributes (which a terminal sends after them).
  void AwaitCursorReports(int count) { cursorReports_ = count; }

  // The answers read so far, in their order, and forgotten here.
  std::vector<TerminalReply> TakeReplies();

 private:
  // What the bytes at the head make.
  struct Piece {
    enum class Kind { kWait, kKey, kReply, kNothing } kind = Kind::kWait;
    std::size_t length = 0;
    std::string known;  // the key of a known sequence
    TerminalReply reply;
  };

  std::string_view Waiting() const { return std::string_view(buffer_).substr(head_); }
  Piece EscapePiece(std::string_view bytes, bool complete);
  Piece EscRun(std::size_t length);
  Piece Sequence(std::string_view bytes, bool complete) const;
  std::optional<TerminalReply> Reply(std::string_view parameters, char final) const;
  std::size_t CharacterLength(std::string_view bytes, bool complete) const;

  bool utf8_;
  Nanos escapeDelay_;
  std::vector<KeySequence> sequences_;
  std::string buffer_;
  std::size_t head_ = 0;
  Nanos lastByte_{0};
  bool inEscRun_ = false;  // the Esc bytes at the head go on a run already given out in part
  int cursorReports_ = 0;
  std::vector<TerminalReply> replies_;
};

}  // namespace whirligo
