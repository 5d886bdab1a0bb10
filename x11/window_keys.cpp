#include "x11/window_keys.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

#include "console/pc_scan_codes.h"

namespace whirligo {

namespace {

constexpr std::array<std::pair<unsigned long, ScanCode>, 32> kNamedKeys{{
    {XK_Up, ScanCode::kUp},         {XK_KP_Up, ScanCode::kUp},
    {XK_Down, ScanCode::kDown},     {XK_KP_Down, ScanCode::kDown},
    {XK_Left, ScanCode::kLeft},     {XK_KP_Left, ScanCode::kLeft},
    {XK_Right, ScanCode::kRight},   {XK_KP_Right, ScanCode::kRight},
    {XK_Home, ScanCode::kHome},     {XK_KP_Home, ScanCode::kHome},
    {XK_End, ScanCode::kEnd},       {XK_KP_End, ScanCode::kEnd},
    {XK_Prior, ScanCode::kPageUp},  {XK_KP_Prior, ScanCode::kPageUp},
    {XK_Next, ScanCode::kPageDown}, {XK_KP_Next, ScanCode::kPageDown},
    {XK_Insert, ScanCode::kInsert}, {XK_KP_Insert, ScanCode::kInsert},
    {XK_Delete, ScanCode::kDelete}, {XK_KP_Delete, ScanCode::kDelete},
    {XK_F1, ScanCode::kF1},         {XK_F2, ScanCode::kF2},
    {XK_F3, ScanCode::kF3},         {XK_F4, ScanCode::kF4},
    {XK_F5, ScanCode::kF5},         {XK_F6, ScanCode::kF6},
    {XK_F7, ScanCode::kF7},         {XK_F8, ScanCode::kF8},
    {XK_F9, ScanCode::kF9},         {XK_F10, ScanCode::kF10},
    {XK_F11, ScanCode::kF11},       {XK_F12, ScanCode::kF12},
}};

std::string Utf8OfLatin1(std::string_view latin1) {
  std::string text;
  for (const char c : latin1) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

}  // namespace

std::string WindowKey(unsigned long keysym, std::string_view latin1) {
  if (keysym == XK_Escape) return "\x1b";
  if (keysym == XK_Return || keysym == XK_KP_Enter) return KeyText(ScanCode::kEnter);
  if (keysym == XK_Tab) return "\t";
  if (keysym == XK_ISO_Left_Tab) return KeyText(ScanCode::kBackTab);
  if (keysym == XK_BackSpace) return "\x7f";
  for (const auto& [named, code] : kNamedKeys) {
    if (keysym == named) return KeyText(code);
  }
  if (!latin1.empty()) return Utf8OfLatin1(latin1);
  return std::string("\0\0", 2);
}

}  // namespace whirligo
