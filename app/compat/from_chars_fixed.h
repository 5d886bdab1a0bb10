// std::from_chars for double in the fixed format, for a standard library
// that lacks the floating-point forms (the libc++ of clang 14 and of older emscripten).
// Forced into the sources that need it only where the library lacks it
// (app/CMakeLists.txt); the library's own is used everywhere else.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
  // The fixed form: an optional minus, digits with at most one decimal
  // point, at least one digit.
  const char* at = first;
  if (at != last && *at == '-') ++at;
  bool digits = false;
  while (at != last && *at >= '0' && *at <= '9') ++at, digits = true;
  if (at != last && *at == '.') {
    ++at;
    while (at != last && *at >= '0' && *at <= '9') ++at, digits = true;
  }
  if (!digits || format != chars_format::fixed) return {first, errc::invalid_argument};
  const string text(first, at);
  errno = 0;
  const double parsed = strtod(text.c_str(), nullptr);
  if (errno == ERANGE) return {at, errc::result_out_of_range};
  value = parsed;
  return {at, errc()};
}

}  // namespace std
