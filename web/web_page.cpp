// What the page's script calls: the program, its screen's pixels and, for
// the tests, the screen as text and colours. The one page object lives from
// whirligo_start on; the script calls nothing else before it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/cp437_glyphs.h"
#include "web/address_options.h"
#include "web/page_keys.h"
#include "web/vga_screen.h"
#include "web/web_program.h"

namespace {

struct Page {
  std::unique_ptr<whirligo::WebProgram> program;
  whirligo::VgaScreen screen;
  whirligo::PixelRect changed;
  std::vector<std::uint8_t> font = std::vector<std::uint8_t>(whirligo::kFontBytes);
  std::string refusal;
  std::string text;
};

Page& ThePage() {
  static Page page;
  return page;
}

}  // namespace

extern "C" {

// The address's query. Returns "" when the page runs, else the one-line
// refusal to show instead.
EMSCRIPTEN_KEEPALIVE const char* whirligo_start(const char* query) {
  Page& page = ThePage();
  const whirligo::CommandLine line = whirligo::ReadAddress(query);
  page.refusal = line.refusal;
  if (page.refusal.empty()) {
    page.program = std::make_unique<whirligo::WebProgram>(line.options);
    page.screen.SetPalette(line.options.palette);
  }
  return page.refusal.c_str();
}

// Where the script puts the font's kFontBytes bytes, then calls whirligo_font_loaded.
EMSCRIPTEN_KEEPALIVE std::uint8_t* whirligo_font_buffer() { return ThePage().font.data(); }
EMSCRIPTEN_KEEPALIVE void whirligo_font_loaded() { ThePage().screen.SetFont(ThePage().font); }

// An animation frame at `nowMs` (performance.now()). Returns 1 when the
// pixels have changed: whirligo_changed_* give the rectangle.
EMSCRIPTEN_KEEPALIVE int whirligo_frame(double nowMs) {
  Page& page = ThePage();
  if (!page.program->Frame(nowMs / 1000.0)) return 0;
  page.changed = page.screen.Draw(page.program->Grid());
  return page.changed.width > 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int whirligo_changed_x() { return ThePage().changed.x; }
EMSCRIPTEN_KEEPALIVE int whirligo_changed_y() { return ThePage().changed.y; }
EMSCRIPTEN_KEEPALIVE int whirligo_changed_width() { return ThePage().changed.width; }
EMSCRIPTEN_KEEPALIVE int whirligo_changed_height() { return ThePage().changed.height; }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* whirligo_pixels() { return ThePage().screen.Pixels(); }
EMSCRIPTEN_KEEPALIVE int whirligo_width() { return ThePage().screen.Width(); }
EMSCRIPTEN_KEEPALIVE int whirligo_height() { return ThePage().screen.Height(); }

// A key by the browser's name for it (KeyboardEvent.key), read as the PC's
// keys (web/page_keys.h).
EMSCRIPTEN_KEEPALIVE void whirligo_key(const char* name, int shift, int repeat) {
  ThePage().program->Key(whirligo::PageKey(name, shift != 0), repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void whirligo_pointer(int click) { ThePage().program->Pointer(click != 0); }

EMSCRIPTEN_KEEPALIVE void whirligo_window(int columns, int rows) { ThePage().program->SetWindowCells({columns, rows}); }

EMSCRIPTEN_KEEPALIVE double whirligo_passes() { return static_cast<double>(ThePage().program->Passes()); }
EMSCRIPTEN_KEEPALIVE double whirligo_frames() { return static_cast<double>(ThePage().program->Frames()); }
EMSCRIPTEN_KEEPALIVE const char* whirligo_last_key() { return ThePage().program->LastKey().c_str(); }
EMSCRIPTEN_KEEPALIVE int whirligo_ended() { return ThePage().program->Ended() ? 1 : 0; }

// The screen as presented: its rows as UTF-8 text, one line each.
EMSCRIPTEN_KEEPALIVE const char* whirligo_screen_text() {
  Page& page = ThePage();
  const whirligo::ScreenGrid& grid = page.screen.Shown();
  page.text.clear();
  for (int row = 1; row <= grid.rows; ++row) {
    for (int column = 1; column <= grid.columns; ++column) page.text += whirligo::Cp437Utf8(grid.at(row, column).code);
    page.text += '\n';
  }
  return page.text.c_str();
}

// The screen's colours as presented: two hexadecimal digits a cell, the
// foreground then the background, a line a row.
EMSCRIPTEN_KEEPALIVE const char* whirligo_screen_colours() {
  Page& page = ThePage();
  const whirligo::ScreenGrid& grid = page.screen.Shown();
  static constexpr char kHex[] = "0123456789abcdef";
  page.text.clear();
  for (int row = 1; row <= grid.rows; ++row) {
    for (int column = 1; column <= grid.columns; ++column) {
      page.text += kHex[grid.at(row, column).foreground & 15];
      page.text += kHex[grid.at(row, column).background & 15];
    }
    page.text += '\n';
  }
  return page.text.c_str();
}

}  // extern "C"
