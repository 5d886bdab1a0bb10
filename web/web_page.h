// The one page object that the page's exports (web_page.cpp, and the test
// page's web_test_hooks.cpp) act on: it lives from whirligo_start on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "pixels/vga_screen.h"
#include "web/page_geometry.h"
#include "web/web_program.h"

namespace whirligo {

struct Page {
  StartOptions options;
  std::unique_ptr<WebProgram> program;
  VgaScreen screen;
  // The picture the screen was last drawn in, with its size on the page.
  PagePicture picture;
  // The screen a run ended on as shown, and the window it was laid out for.
  std::unique_ptr<ScreenGrid> document;
  PageWindow documentWindow{0, 0, 0};
  // The rectangles changed by the last frame, four numbers each: x, y,
  // width, height.
  std::vector<int> changed;
  std::vector<std::uint8_t> font = std::vector<std::uint8_t>(kFontBytes);
  // A refused address: the refusal, its screen, and the window (there is
  // no program to keep it).
  std::string refusal;
  std::unique_ptr<ScreenGrid> refused;
  PageWindow window{0, 0, 0};
  // The words the script fetched for words=URL, and why it could not, if
  // it could not.
  std::string words;
  std::string wordsUnread;
};

Page& ThePage();

}  // namespace whirligo
