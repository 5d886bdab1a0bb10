// Key decoding: from the bytes a terminal sends to the keys the program
// reads. A key is one character ("\x1b" Esc, "\r" Enter, " ", letters, a
// UTF-8 character), or "\0" and a PC scan code for a function or cursor key,
// or, for any other sequence the terminal sends (Alt with a key, a cursor key
// with modifiers, a cut-off sequence), the bytes of that sequence: a key that
// is no command.
//
// Esc alone is the Esc key only when nothing follows it within the escape
// delay; an Esc with more input right behind it starts a sequence, whatever
// the following bytes are.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace whirligo {

struct KeySequence {
  std::string bytes;  // what the terminal sends
  std::string key;    // the key it is
};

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

  // `utf8`: characters come as UTF-8; otherwise each byte is a character.
  // `extra`: the terminal's own key sequences, known besides the standard.
  explicit KeyDecoder(bool utf8, const std::vector<KeySequence>& extra = {}, Nanos escapeDelay = kEscapeDelay);

  // Bytes read from the terminal at time `now`.
  void Feed(std::string_view bytes, Nanos now);

  // The next key, if the bytes waiting make one by `now`. Bytes that may
  // still be the start of a longer sequence wait for the escape delay after
  // the last byte came.
  std::optional<std::string> Next(Nanos now);

  // When the bytes waiting become a key even if nothing more comes.
  std::optional<Nanos> Deadline() const;

  bool Empty() const { return head_ == buffer_.size(); }

 private:
  std::string_view Waiting() const { return std::string_view(buffer_).substr(head_); }
  std::string Take(std::size_t length);
  // The length of the key at the start of `bytes`; 0: wait for more.
  std::size_t EscapeLength(std::string_view bytes, bool complete, std::string* known) const;
  std::size_t CharacterLength(std::string_view bytes, bool complete) const;

  bool utf8_;
  Nanos escapeDelay_;
  std::vector<KeySequence> sequences_;
  std::string buffer_;
  std::size_t head_ = 0;
  Nanos lastByte_{0};
};

}  // namespace whirligo
