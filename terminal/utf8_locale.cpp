#include "terminal/utf8_locale.h"

#include <langinfo.h>

#include <cstring>

namespace whirligo {

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace whirligo
