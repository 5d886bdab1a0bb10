#include "terminal/control_syntax.h"

namespace whirligo {

namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kCan = 0x18;
constexpr unsigned char kSub = 0x1a;
constexpr unsigned char kStringTerminator = 0x9c;

bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
// Parameter (03/00-03/15) and intermediate (02/00-02/15) bytes. Terminals
// do not keep their order strictly (xterm's DECRPM answer ends "$ y" after
// the parameters, its mouse reports start with "<"), so either may come
// anywhere before the final byte.
bool IsParameterOrIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool Cancels(unsigned char byte) { return byte == kCan || byte == kSub; }

}  // namespace

Introducer SevenBitIntroducer(unsigned char second) {
  switch (second) {
    case '[':
      return Introducer::kCsi;
    case 'O':
      return Introducer::kSs3;
    case ']':
      return Introducer::kOsc;
    case 'P':
      return Introducer::kDcs;
    case 'X':
      return Introducer::kSos;
    case '^':
      return Introducer::kPm;
    case '_':
      return Introducer::kApc;
    default:
      return Introducer::kNone;
  }
}

Introducer EightBitIntroducer(unsigned char byte) {
  switch (byte) {
    case 0x9b:
      return Introducer::kCsi;
    case 0x8f:
      return Introducer::kSs3;
    case 0x9d:
      return Introducer::kOsc;
    case 0x90:
      return Introducer::kDcs;
    case 0x98:
      return Introducer::kSos;
    case 0x9e:
      return Introducer::kPm;
    case 0x9f:
      return Introducer::kApc;
    default:
      return Introducer::kNone;
  }
}

SyntaxEnd ControlSequenceEnd(std::string_view text, std::size_t from, std::size_t limit) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (i >= limit) return {SyntaxEnd::Kind::kTooLong, i};
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsFinal(byte)) return {SyntaxEnd::Kind::kFinal, i + 1};
    if (IsParameterOrIntermediate(byte)) continue;
    if (Cancels(byte)) return {SyntaxEnd::Kind::kCancel, i + 1};
    return {SyntaxEnd::Kind::kCut, i};
  }
  return {SyntaxEnd::Kind::kOpen, text.size()};
}

SyntaxEnd ControlStringEnd(std::string_view text, std::size_t from, std::size_t limit, bool eightBit) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (i >= limit) return {SyntaxEnd::Kind::kTooLong, i};
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == kBel || (eightBit && byte == kStringTerminator)) return {SyntaxEnd::Kind::kFinal, i + 1};
    if (Cancels(byte)) return {SyntaxEnd::Kind::kCancel, i + 1};
    if (byte != kEsc) continue;
    // ESC \ is ST; an ESC last may still become one.
    if (i + 1 == text.size()) return {SyntaxEnd::Kind::kOpen, i};
    if (text[i + 1] == '\\') return {SyntaxEnd::Kind::kFinal, i + 2};
    return {SyntaxEnd::Kind::kCut, i};
  }
  return {SyntaxEnd::Kind::kOpen, text.size()};
}

}  // namespace whirligo
