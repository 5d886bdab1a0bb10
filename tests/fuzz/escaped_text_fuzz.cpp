// Coverage-guided fuzzing of the escaping of outside text (make fuzz): any
// bytes as a word, checked by the oracle that the seeded random test uses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/parser_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string fault = whirligo::oracle::CheckEscapedText(text);
  if (!fault.empty()) {
    std::fprintf(stderr, "escaped text of %s: %s\n", whirligo::oracle::Shown(text).c_str(), fault.c_str());
    std::abort();
  }
  return 0;
}
