// ASCII letters and hexadecimal digits, read and written without the
// locale: the option words, the command tail, the address's words, the
// colour strings and the escaped text all mean these bytes alone.
#pragma once

namespace whirligo {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The value of a hexadecimal digit of either case, 0 to 15, or -1 for a
// byte that is none.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The digit of a value 0 to 15 (only its low four bits count), in lower
// case or upper.
constexpr char HexDigit(unsigned value) { return "0123456789abcdef"[value & 15]; }
constexpr char HexDigitUpper(unsigned value) { return "0123456789ABCDEF"[value & 15]; }

}  // namespace whirligo
