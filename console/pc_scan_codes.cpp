#include "console/pc_scan_codes.h"

namespace whirligo {

std::string KeyText(ScanCode code) {
  if (code == ScanCode::kEnter) return std::string("\r");
  return std::string{'\0', static_cast<char>(code)};
}

}  // namespace whirligo
