#include "console/terminal_device.h"

#include <cstdio>
#include <string>

namespace whirligo {

TerminalDevice::TerminalDevice() = default;
TerminalDevice::~TerminalDevice() = default;

std::string TerminalDevice::ReadKey(const ScreenGrid& grid) {
  (void)grid;
  return std::string(1, '\x1b');
}

int TerminalDevice::Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn) {
  const int lastRow = cursorColumn > 1 ? cursorRow : cursorRow - 1;
  for (int row = 1; row <= lastRow && row <= grid.rows; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      const int code = grid.at(row, column).code;
      line += (code >= 32 && code < 127) ? static_cast<char>(code) : ' ';
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace whirligo
