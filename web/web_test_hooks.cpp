// What only the test page exports: the page's counters, the last key, and
// the screen as presented as text and colours. The page that ships (make
// web, build/web) is linked from the same objects without this file.
#include <emscripten/emscripten.h>

#include <string>

#include "console/ascii.h"
#include "console/cp437_glyphs.h"
#include "web/web_page.h"

namespace {

std::string& Text() {
  static std::string text;
  return text;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double whirligo_passes() { return static_cast<double>(whirligo::ThePage().program->Passes()); }
EMSCRIPTEN_KEEPALIVE double whirligo_frames() { return static_cast<double>(whirligo::ThePage().program->Frames()); }
// No pass beyond the first `passes` (-1: no limit), so that two pages can
// show the picture of the same pass.
EMSCRIPTEN_KEEPALIVE void whirligo_pass_limit(double passes) {
  whirligo::ThePage().program->SetPassLimit(static_cast<long long>(passes));
}
EMSCRIPTEN_KEEPALIVE const char* whirligo_last_key() { return whirligo::ThePage().program->LastKey().c_str(); }

// The screen as presented: its rows as UTF-8 text, one line each.
EMSCRIPTEN_KEEPALIVE const char* whirligo_screen_text() {
  const whirligo::ScreenGrid& grid = whirligo::ThePage().screen.Shown();
  std::string& text = Text();
  text.clear();
  for (int row = 1; row <= grid.rows; ++row) {
    for (int column = 1; column <= grid.columns; ++column) text += whirligo::Cp437Utf8(grid.at(row, column).code);
    text += '\n';
  }
  return text.c_str();
}

// The screen's colours as presented: two hexadecimal digits a cell, the
// foreground then the background, a line a row.
EMSCRIPTEN_KEEPALIVE const char* whirligo_screen_colours() {
  const whirligo::ScreenGrid& grid = whirligo::ThePage().screen.Shown();
  std::string& text = Text();
  text.clear();
  for (int row = 1; row <= grid.rows; ++row) {
    for (int column = 1; column <= grid.columns; ++column) {
      text += whirligo::HexDigit(grid.at(row, column).foreground);
      text += whirligo::HexDigit(grid.at(row, column).background);
    }
    text += '\n';
  }
  return text.c_str();
}

}  // extern "C"
