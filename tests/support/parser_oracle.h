// What the two parsers of outside bytes must make of any input, as checks
// that name the first fault they find: the key decoder (the bytes a
// terminal sends) and the escaping of outside text. The seeded random test
// (tests/unit/parser_fuzz_test.cpp) and the coverage-guided fuzz targets
// (tests/fuzz/) share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace whirligo::oracle {

// Bytes as \xHH each, for messages.
std::string Shown(std::string_view bytes);

struct DecoderCheck {
  std::string fault;       // "" when the decoder did all it must
  int knownSequences = 0;  // keys that were not their own bytes but a known sequence's key
};

// The key decoder fed `bytes` whole, then again in pieces a nanosecond
// apart (cut as `piecesSeed` chooses), with `cursorReports` cursor position
// reports awaited:
// - every key is its own bytes or the key of a known sequence standing
//   there, and between the keys stand only what the decoder may drop (a
//   control string, a cancelled sequence) and the answers it read, one for
//   each answer it gave out, of the answer's kind: every byte is accounted
//   for, and nothing waits at the end;
// - no key is an answer of device attributes or a mode report;
// - the pieces make the same keys and answers as the whole, and a key
//   comes at every deadline;
// - then, with no reports awaited, a lone Esc, once what came before has
//   had the answer delay to end, is the Esc key once the escape delay is
//   over, and not before.
DecoderCheck CheckKeyDecoder(std::string_view bytes, bool utf8, std::uint32_t piecesSeed, int cursorReports = 0);

// EscapedText of `text` is printable (ASCII from 32 to 126, or whole UTF-8
// characters from U+00A0 on) and gives the text back, \\ read as a
// backslash and \xHH as the byte. Returns the first fault, or "".
std::string CheckEscapedText(std::string_view text);

}  // namespace whirligo::oracle
