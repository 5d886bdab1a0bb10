// What the page's script calls: the program and its screen's pixels (the
// test page's further exports are in web_test_hooks.cpp). The one page
// object lives from whirligo_start on; the script calls nothing else before
// it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/words_file.h"
#include "web/address_options.h"
#include "web/page_document.h"
#include "web/page_keys.h"
#include "pixels/vga_screen.h"
#include "web/page_geometry.h"
#include "web/web_page.h"
#include "web/web_program.h"

namespace whirligo {

Page& ThePage() {
  static Page page;
  return page;
}

}  // namespace whirligo

using whirligo::Page;
using whirligo::ThePage;

extern "C" {

// The address's query. Returns "" when the page runs, else the one-line
// refusal, whose screen the frames then show as a run's end is shown.
EMSCRIPTEN_KEEPALIVE const char* whirligo_start(const char* query) {
  Page& page = ThePage();
  whirligo::CommandLine line = whirligo::ReadAddress(query);
  whirligo::TakeWordData(line, page.words, page.wordsUnread);
  page.refusal = line.refusal;
  // A refused line's options are only those read before the refusal: its
  // screen is shown as the defaults show it (unturned, not a kiosk).
  page.options = page.refusal.empty() ? line.options : whirligo::StartOptions{};
  if (page.refusal.empty()) {
    page.program = std::make_unique<whirligo::WebProgram>(line.options);
    page.screen.SetPalette(line.options.palette);
  } else {
    page.refused = whirligo::RefusalGrid(page.refusal);
  }
  return page.refusal.c_str();
}

// Where the script puts the `size` bytes it fetched for words=URL, before
// whirligo_start; or why it could not fetch them.
EMSCRIPTEN_KEEPALIVE char* whirligo_words_buffer(int size) {
  std::string& words = ThePage().words;
  words.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  return words.data();
}
EMSCRIPTEN_KEEPALIVE void whirligo_words_unread(const char* why) { ThePage().wordsUnread = why; }

// The page around the screen: 0xRRGGBB, or -1 for transparent.
EMSCRIPTEN_KEEPALIVE int whirligo_background() { return ThePage().options.background; }

// Where the script puts a font of `height` (16 or 8) pixels, 256 x height
// bytes, then calls whirligo_font_loaded.
EMSCRIPTEN_KEEPALIVE std::uint8_t* whirligo_font_buffer(int height) {
  Page& page = ThePage();
  page.font.assign(static_cast<std::size_t>(256 * height), 0);
  return page.font.data();
}
EMSCRIPTEN_KEEPALIVE void whirligo_font_loaded(int height) { ThePage().screen.SetFont(ThePage().font, height); }

// An animation frame at `nowMs` (performance.now()). Returns how many
// rectangles of pixels have changed: whirligo_changed gives them.
EMSCRIPTEN_KEEPALIVE int whirligo_frame(double nowMs) {
  Page& page = ThePage();
  // A refused address has no program, only its refusal's screen, shown as
  // a run's end is.
  const bool presented = page.program ? page.program->Frame(nowMs / 1000.0) : page.document == nullptr;
  const whirligo::PageWindow& window = page.program ? page.program->Window() : page.window;
  // The screen a run ended on is text to be read: wrapped for a narrow
  // window (whirligo::DocumentGrid), and laid out again for a new window.
  const bool ended = !page.program || page.program->Ended();
  const bool newWindow = window.width != page.documentWindow.width || window.height != page.documentWindow.height ||
                         window.ratio != page.documentWindow.ratio;
  if (!presented && !(ended && newWindow)) return 0;
  const whirligo::ScreenGrid* shown = page.program ? &page.program->Grid() : page.refused.get();
  if (ended) {
    page.document = whirligo::DocumentGrid(*shown, window);
    page.documentWindow = window;
    shown = page.document.get();
  }
  const whirligo::ScreenGrid& grid = *shown;
  page.picture = ended ? whirligo::DocumentPicture(window, {grid.columns, grid.rows})
                       : whirligo::PicturePage(window, page.program->Plan(), {grid.columns, grid.rows},
                                               page.options.scale, page.program->OrbitRoom(), page.program->Orbit());
  page.screen.SetPicture(page.picture);
  page.changed.clear();
  for (const whirligo::PixelRect& rect : page.screen.Draw(grid)) {
    page.changed.insert(page.changed.end(), {rect.x, rect.y, rect.width, rect.height});
  }
  // A huge canvas costs the browser a copy of it every frame it is shown.
  if (page.program) page.program->SetFramesShown(whirligo::FramesShownPerSecond(page.picture));
  return static_cast<int>(page.changed.size() / 4);
}

EMSCRIPTEN_KEEPALIVE const int* whirligo_changed() { return ThePage().changed.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* whirligo_pixels() { return ThePage().screen.Pixels(); }
// The picture: its canvas pixels, and its size on the page in CSS pixels
// (a whole number of device pixels a canvas pixel), smoothed or crisp.
EMSCRIPTEN_KEEPALIVE int whirligo_width() { return ThePage().screen.Width(); }
EMSCRIPTEN_KEEPALIVE int whirligo_height() { return ThePage().screen.Height(); }
EMSCRIPTEN_KEEPALIVE double whirligo_css_width() { return ThePage().picture.cssWidth; }
EMSCRIPTEN_KEEPALIVE double whirligo_css_height() { return ThePage().picture.cssHeight; }
EMSCRIPTEN_KEEPALIVE int whirligo_smooth() { return ThePage().picture.smooth ? 1 : 0; }
// The whole number of canvas pixels a font pixel takes in the picture.
EMSCRIPTEN_KEEPALIVE int whirligo_picture_scale() { return ThePage().screen.Picture().scale; }
// The grid's place in the picture (font pixels) and its cells' height.
EMSCRIPTEN_KEEPALIVE int whirligo_grid_x() { return ThePage().screen.Picture().gridX; }
EMSCRIPTEN_KEEPALIVE int whirligo_grid_y() { return ThePage().screen.Picture().gridY; }
EMSCRIPTEN_KEEPALIVE int whirligo_cell_height() { return ThePage().screen.Picture().cellHeight; }

// A key by the browser's name for it (KeyboardEvent.key), read as the PC's
// keys (web/page_keys.h).
EMSCRIPTEN_KEEPALIVE void whirligo_key(const char* name, int shift, int repeat) {
  if (ThePage().program) ThePage().program->Key(whirligo::PageKey(name, shift != 0), repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void whirligo_pointer(int click) {
  if (ThePage().program) ThePage().program->Pointer(click != 0);
}

// The window in CSS pixels, and device pixels a CSS pixel. A picture turned
// a quarter either way is planned for the window turned with it.
EMSCRIPTEN_KEEPALIVE void whirligo_window(double width, double height, double ratio) {
  Page& page = ThePage();
  const bool across = page.options.rotate == 90 || page.options.rotate == 270;
  page.window = across ? whirligo::PageWindow{height, width, ratio} : whirligo::PageWindow{width, height, ratio};
  if (page.program) page.program->SetWindow(page.window);
}

// The page's kiosk controls: the picture's turn in degrees clockwise, and
// whether the page is a kiosk (no touch buttons).
EMSCRIPTEN_KEEPALIVE int whirligo_rotate() { return ThePage().options.rotate; }
EMSCRIPTEN_KEEPALIVE int whirligo_kiosk() { return ThePage().options.kiosk ? 1 : 0; }
// Whether the page's screens have 43 or 50 rows, whose cells take the 8x8
// font.
EMSCRIPTEN_KEEPALIVE int whirligo_short_rows() { return ThePage().options.screenLines != 25 ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int whirligo_ended() { return !ThePage().program || ThePage().program->Ended() ? 1 : 0; }

}  // extern "C"
