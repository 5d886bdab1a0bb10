// Coverage-guided fuzzing of the key decoder (make fuzz): any bytes, as a
// terminal might send them, checked by the oracle that the seeded random
// test uses. The first byte chooses UTF-8 or not and how many cursor
// position reports are awaited, the next four how the bytes are cut into
// pieces; the rest are the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/support/parser_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const bool utf8 = (data[0] & 1) != 0;
  const int cursorReports = (data[0] >> 1) & 3;
  const std::uint32_t piecesSeed = data[1] | data[2] << 8 | data[3] << 16 | static_cast<std::uint32_t>(data[4]) << 24;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 5), size - 5);
  const whirligo::oracle::DecoderCheck check =
      whirligo::oracle::CheckKeyDecoder(bytes, utf8, piecesSeed, cursorReports);
  if (!check.fault.empty()) {
    std::fprintf(stderr, "key decoder (%s, %d reports awaited) on %s: %s\n", utf8 ? "UTF-8" : "bytes", cursorReports,
                 whirligo::oracle::Shown(bytes).c_str(), check.fault.c_str());
    std::abort();
  }
  return 0;
}
