/*
 * Turns one key press into the string the rest of the program reads, trying fixed keysyms first,
 * then the scan-code table, then the typed text.
 */
#include "x11/window_keys.h"

#include <X11/keysym.h>

#include <cstdint>

#include "console/key_table.h"
#include "console/pc_scan_codes.h"
#include "console/utf8.h"

namespace whirligo {

namespace {

// Latin-1 text as UTF-8: each byte is its own code point.
std::string Utf8OfLatin1(std::string_view latin1) {
  std::string text;
  // The cast keeps bytes above 0x7F from turning negative: 0xE9 becomes U+00E9, two bytes of
  // UTF-8.
  for (const char c : latin1) AppendUtf8(text, static_cast<unsigned char>(c));
  return text;
}

}  // namespace

std::string WindowKey(unsigned long keysym, std::string_view latin1) {
  if (keysym == XK_Escape) return "\x1b";
  if (keysym == XK_Return || keysym == XK_KP_Enter) return KeyText(ScanCode::kEnter);
  if (keysym == XK_Tab) return "\t";
  if (keysym == XK_ISO_Left_Tab) return KeyText(ScanCode::kBackTab);
  if (keysym == XK_BackSpace) return "\x7f";
  if (keysym <= 0xFFFFFFFFul) {
    if (const PcKey* known = KeyOfKeysym(static_cast<std::uint32_t>(keysym))) return KeyText(known->key);
  }
  if (!latin1.empty()) return Utf8OfLatin1(latin1);
  // The explicit length keeps both zero bytes.
  return std::string("\0\0", 2);
}

}  // namespace whirligo
