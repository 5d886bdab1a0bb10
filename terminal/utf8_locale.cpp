#include "terminal/utf8_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "terminal/utf8_locale_name.h"

namespace whirligo {

namespace {

// Whether setlocale found the environment's locale; where it did not, the
// names decide.
bool localeFound = true;

}  // namespace

void SetLocaleFromEnvironment() { localeFound = std::setlocale(LC_ALL, "") != nullptr; }

bool Utf8Locale() {
  if (!localeFound) return Utf8LocaleNamed(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace whirligo
