#include "windows/windows_device.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

#include "console/cp437_glyphs.h"
#include "windows/console_description.h"
#include "windows/console_modes.h"
#include "windows/under_wine.h"
#include "windows/utf16_text.h"

namespace whirligo {

static_assert(kProcessedInput == ENABLE_PROCESSED_INPUT && kWindowInput == ENABLE_WINDOW_INPUT &&
              kMouseInput == ENABLE_MOUSE_INPUT && kQuickEditMode == ENABLE_QUICK_EDIT_MODE &&
              kInsertMode == ENABLE_INSERT_MODE && kExtendedFlags == ENABLE_EXTENDED_FLAGS);
static_assert(kVirtualTerminalProcessing == ENABLE_VIRTUAL_TERMINAL_PROCESSING &&
              kProcessedOutput == ENABLE_PROCESSED_OUTPUT);
static_assert(kLeftAltPressed == LEFT_ALT_PRESSED && kRightAltPressed == RIGHT_ALT_PRESSED &&
              kLeftCtrlPressed == LEFT_CTRL_PRESSED && kRightCtrlPressed == RIGHT_CTRL_PRESSED &&
              kShiftPressed == SHIFT_PRESSED && kVkMenu == VK_MENU && kVkTab == VK_TAB && kVkReturn == VK_RETURN &&
              kVkEscape == VK_ESCAPE);
static_assert(sizeof(ConsoleCell) == sizeof(CHAR_INFO));
static_assert(kMouseMoved == MOUSE_MOVED && kDoubleClick == DOUBLE_CLICK && kMouseWheeled == MOUSE_WHEELED &&
              kMouseHorizontalWheeled == MOUSE_HWHEELED);

namespace {

// The exit status of a run ended by Ctrl-C, Ctrl-Break or closing the
// window: the Unix edition's for an interrupt.
constexpr int kInterruptStatus = 128 + SIGINT;

// What the control handler (on a thread of its own) and the loop share:
// the handler sets `endAsked` and waits for `restored`, which the loop sets
// once the console is given back. After Ctrl-C and Ctrl-Break the loop ends
// the program itself. After a close, a logoff or a shutdown Windows ends
// the process as soon as the handler returns (with a status of its own),
// and at the latest after five seconds: so the handler ends it first, with
// the interrupt status, once the console is given back or the time is
// nearly up. (A console program hears of a logoff or shutdown only while
// it loads neither user32 nor gdi32, which this one does not.)
HANDLE endAsked = nullptr;
HANDLE restored = nullptr;
constexpr DWORD kCloseWaitMs = 4500;

BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      SetEvent(endAsked);
      WaitForSingleObject(restored, kCloseWaitMs);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      SetEvent(endAsked);
      WaitForSingleObject(restored, kCloseWaitMs);
      ExitProcess(kInterruptStatus);
    default:
      return FALSE;
  }
}

WindowRect RectOf(const SMALL_RECT& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }

SMALL_RECT SmallRect(const WindowRect& rect) {
  return {static_cast<SHORT>(rect.left), static_cast<SHORT>(rect.top), static_cast<SHORT>(rect.right),
          static_cast<SHORT>(rect.bottom)};
}

// The colour table of a buffer, and setting only that.
bool ReadColours(HANDLE output, CONSOLE_SCREEN_BUFFER_INFOEX* info, BufferColours* colours) {
  info->cbSize = sizeof *info;
  if (!GetConsoleScreenBufferInfoEx(output, info)) return false;
  colours->window = RectOf(info->srWindow);
  std::copy(std::begin(info->ColorTable), std::end(info->ColorTable), colours->table.begin());
  return true;
}

// A screen buffer's colour table through the console's calls: a write
// sets what the last read gave, with the window and the table changed.
class ConsoleColours : public ColourTableAccess {
 public:
  explicit ConsoleColours(HANDLE output) : output_(output) {}
  bool Read(BufferColours* colours) override { return ReadColours(output_, &info_, colours); }
  bool Write(const BufferColours& colours) override {
    CONSOLE_SCREEN_BUFFER_INFOEX info = info_;
    info.srWindow = SmallRect(colours.window);
    std::copy(colours.table.begin(), colours.table.end(), std::begin(info.ColorTable));
    return SetConsoleScreenBufferInfoEx(output_, &info) != FALSE;
  }

 private:
  HANDLE output_;
  CONSOLE_SCREEN_BUFFER_INFOEX info_{};
};

// Whether a screen buffer acts on escape sequences, by a check that reads
// no input: with virtual-terminal processing on, a cursor move written to
// it must move its cursor. The mode stays on where it does.
bool ActsOnEscapes(HANDLE output) {
  DWORD mode = 0;
  if (!GetConsoleMode(output, &mode) || !SetConsoleMode(output, VirtualTerminalOutputMode(mode))) return false;
  SetConsoleCursorPosition(output, {0, 0});
  DWORD written = 0;
  WriteConsoleW(output, L"\x1b[2;3H", 6, &written, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const bool acts =
      GetConsoleScreenBufferInfo(output, &info) && info.dwCursorPosition.X == 2 && info.dwCursorPosition.Y == 1;
  if (!acts) {
    SetConsoleMode(output, mode);
    // What the check left, blanked.
    FillConsoleOutputCharacterW(output, L' ', 8, {0, 0}, &written);
  }
  return acts;
}

// The shortest piece a frame can be cut into on Wine's terminal: a cursor
// move, a foreground and a background in direct colour and a character.
// On a terminal of no more columns the pieces would wrap in the console's
// model, and the classic cells are drawn instead.
constexpr int kShortestPiece = 60;

// Whether Wine's console is on a Unix terminal rather than in a window of
// its own: it draws with no font.
bool OnATerminal(HANDLE output) {
  CONSOLE_FONT_INFOEX font{};
  font.cbSize = sizeof font;
  return GetCurrentConsoleFontEx(output, FALSE, &font) && font.dwFontSize.X == 0 && font.dwFontSize.Y == 0;
}

// Whether the console's font has a character: a raster font (no TrueType
// flag) has those of the console's output code page alone. Wine's console
// on a terminal draws with no font; the terminal has the characters.
std::function<bool(char16_t)> FontHas(HANDLE output) {
  CONSOLE_FONT_INFOEX font{};
  font.cbSize = sizeof font;
  const UINT page = GetConsoleOutputCP();
  if (!GetCurrentConsoleFontEx(output, FALSE, &font) || font.dwFontSize.Y == 0 ||
      (font.FontFamily & TMPF_TRUETYPE) != 0 || page == CP_UTF8) {
    return [](char16_t) { return true; };
  }
  return [page](char16_t character) {
    const wchar_t wide = static_cast<wchar_t>(character);
    char bytes[8];
    BOOL defaulted = FALSE;
    const int length =
        WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr, &defaulted);
    return length > 0 && defaulted == FALSE;
  };
}

}  // namespace

WindowsDevice::WindowsDevice(const ConsoleSettings& settings) : settings_(settings), paced_(settings.speed) {}

WindowsDevice::~WindowsDevice() { Close(); }

void WindowsDevice::Open() {
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  userOutput_ = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleMode(input_, &savedInputMode_) || !GetConsoleMode(userOutput_, &savedOutputMode_)) {
    std::fputs("whirligo: the display needs a console for its input and output\n", stderr);
    throw ConsoleEnded(1);
  }
  if (endAsked == nullptr) endAsked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (restored == nullptr) restored = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ResetEvent(restored);
  SetConsoleCtrlHandler(OnControl, TRUE);
  open_ = true;
  SetConsoleMode(input_, DisplayInputMode());
  // Whatever was typed before (the release of the Enter that started the
  // program among it) is no key of the display's.
  FlushConsoleInputBuffer(input_);

  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  BufferColours user;
  if (ReadColours(userOutput_, &info, &user)) {
    userAttribute_ = info.wAttributes;
    savedColours_ = user.table;
  }
  GetConsoleCursorInfo(userOutput_, &savedCursor_);
  savedCursorPosition_ = info.dwCursorPosition;
  // Wine's console on a Unix terminal passes escape sequences on to the
  // terminal, which acts on them: there the display draws through the
  // user's buffer on the terminal's alternate screen.
  wineTerminal_ = UnderWine() && OnATerminal(userOutput_);
  glyphs_ = GlyphsShown(FontHas(userOutput_));
  if (wineTerminal_ && !settings_.cells && info.dwSize.X > kShortestPiece) {
    OpenOnWineTerminal(info.dwSize.X);
  } else {
    OpenOwnBuffer(user.window);
  }
  Measure();
  opened_ = Elapsed();
  paced_.Start(opened_);
}

void WindowsDevice::OpenOnWineTerminal(int bufferColumns) {
  virtualTerminal_ = SetConsoleMode(userOutput_, VirtualTerminalOutputMode(savedOutputMode_)) != FALSE;
  screen_ = userOutput_;
  StartWriter();
  CONSOLE_CURSOR_INFO hidden{savedCursor_.dwSize, FALSE};
  SetConsoleCursorInfo(userOutput_, &hidden);
  // Each piece goes to the start of the model's top row and stays short of
  // its end, whose last cell is kept from being blank (the model would send
  // the row's blank end as an erase).
  pieceLength_ = static_cast<std::size_t>(bufferColumns) - 1;
  writer_->SetLongestRun(pieceLength_);
  WriteText(enter_);
  DWORD written = 0;
  WriteConsoleOutputCharacterW(userOutput_, L".", 1, {static_cast<SHORT>(bufferColumns - 1), 0}, &written);
}

void WindowsDevice::OpenOwnBuffer(const WindowRect& userWindow) {
  ownOutput_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (ownOutput_ == INVALID_HANDLE_VALUE) End(1);
  screen_ = ownOutput_;
  // The buffer as large as the user's window, so it has no scroll bars.
  SetConsoleScreenBufferSize(
      ownOutput_, {static_cast<SHORT>(WindowColumns(userWindow)), static_cast<SHORT>(WindowRows(userWindow))});
  // Escape sequences only where the buffer is seen to act on them; the
  // frames then never reach the user's buffer or its scrollback.
  virtualTerminal_ = !settings_.cells && ActsOnEscapes(ownOutput_);
  if (wineTerminal_) {
    // Wine's console on a terminal does not draw the user's screen again
    // when its buffer is active again: the cells go on the terminal's
    // alternate screen, which gives the user's back at the end.
    PassToWineTerminal(u"\x1b[?1049h");
  }
  CONSOLE_CURSOR_INFO cursor{1, FALSE};
  SetConsoleCursorInfo(ownOutput_, &cursor);
  SetConsoleActiveScreenBuffer(ownOutput_);
  if (virtualTerminal_) {
    StartWriter();
    WriteText(enter_);
    return;
  }
  cells_ = std::make_unique<CellFrame>(settings_.palette, userAttribute_);
  cells_->SetGlyphs(glyphs_);
  if (settings_.palette == Palette::kPc || IsPhosphor(settings_.palette)) {
    ConsoleColours colours(ownOutput_);
    const ColourTable wanted = VgaColourTable(settings_.palette);
    const ColourTableResult result = SetColourTable(colours, wanted);
    coloursSet_ = true;
    // Where the VGA's colours did not hold, the nearest of those shown.
    if (!result.held) cells_->SetColours(NearestColours(result.shown, wanted));
  }
}

void WindowsDevice::PassToWineTerminal(const std::u16string& sequence) {
  // Written as the frames on Wine's terminal are, from the model's top left,
  // and the user's cursor put back where it was.
  const HANDLE screen = screen_;
  screen_ = userOutput_;
  SetConsoleMode(userOutput_, VirtualTerminalOutputMode(savedOutputMode_));
  SetConsoleCursorPosition(userOutput_, {0, 0});
  WriteUnits(sequence);
  SetConsoleMode(userOutput_, savedOutputMode_);
  SetConsoleCursorPosition(userOutput_, savedCursorPosition_);
  screen_ = screen;
}

void WindowsDevice::StartWriter() {
  ConsoleDescription description = WindowsConsoleDescription();
  for (std::size_t code = 0; code < glyphs_.size(); ++code) {
    description.glyphs.text[code] = Utf8FromUtf16(std::u16string(1, glyphs_[code]));
  }
  writer_ = std::make_unique<FrameWriter>(description.strings, description.glyphs,
                                          WindowsConsoleColourPlan(settings_.palette));
  writer_->SetSynchronized(false);
  // On a buffer of the display's own, no alternate screen is needed.
  enter_ = ownOutput_ != INVALID_HANDLE_VALUE ? description.hideCursor : description.enter;
  leave_ = ownOutput_ != INVALID_HANDLE_VALUE ? description.showCursor : description.leave;
}

void WindowsDevice::Close() {
  if (!open_) return;
  open_ = false;
  if (ownOutput_ == INVALID_HANDLE_VALUE) {
    if (virtualTerminal_) WriteText(leave_);
    pieceLength_ = 0;
    SetConsoleMode(userOutput_, savedOutputMode_);
    SetConsoleCursorPosition(userOutput_, savedCursorPosition_);
  } else {
    SetConsoleActiveScreenBuffer(userOutput_);
    // The colour table may be the console's, not the buffer's alone.
    if (coloursSet_) {
      ConsoleColours colours(userOutput_);
      SetColourTable(colours, savedColours_);
    }
    CloseHandle(ownOutput_);
    ownOutput_ = INVALID_HANDLE_VALUE;
    if (wineTerminal_) {
      // The terminal's own screen back, and its cursor shown: Wine's
      // console sends the cursor's state only when it changes.
      PassToWineTerminal(u"\x1b[?1049l");
      CONSOLE_CURSOR_INFO hidden{savedCursor_.dwSize, FALSE};
      SetConsoleCursorInfo(userOutput_, &hidden);
    }
  }
  SetConsoleCursorInfo(userOutput_, &savedCursor_);
  screen_ = userOutput_;
  FlushConsoleInputBuffer(input_);
  SetConsoleMode(input_, RestoredInputMode(savedInputMode_));
  writer_.reset();
  cells_.reset();
  paced_.Clear();
  SetEvent(restored);
  SetConsoleCtrlHandler(OnControl, FALSE);
}

void WindowsDevice::End(int status) {
  Close();
  throw ConsoleEnded(status);
}

void WindowsDevice::Measure() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const HANDLE output = ownOutput_ != INVALID_HANDLE_VALUE ? ownOutput_ : userOutput_;
  if (output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &info)) {
    // The display's own buffer kept as large as its window, so that it has
    // no scroll bars (which take cells from a window made smaller).
    if (output == ownOutput_ &&
        (info.dwSize.X != WindowColumns(RectOf(info.srWindow)) || info.dwSize.Y != WindowRows(RectOf(info.srWindow)))) {
      SetConsoleScreenBufferSize(ownOutput_, {static_cast<SHORT>(WindowColumns(RectOf(info.srWindow))),
                                              static_cast<SHORT>(WindowRows(RectOf(info.srWindow)))});
      GetConsoleScreenBufferInfo(output, &info);
    }
    const WindowRect window = RectOf(info.srWindow);
    if (WindowColumns(window) > 0 && WindowRows(window) > 0) window_ = window;
  } else if (!measured_) {
    // Before the screen opens (the size at start-up): the user's buffer.
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) window_ = RectOf(info.srWindow);
  }
  measured_ = true;
}

ScreenSize WindowsDevice::ScreenSizeFor(int modeRows) {
  if (!measured_) Measure();
  return ScreenForWindow(window_, modeRows, settings_.fit);
}

std::string WindowsDevice::ReadKey(const ScreenGrid& grid) {
  if (!open_) Open();
  for (;;) {
    if (WaitForSingleObject(endAsked, 0) == WAIT_OBJECT_0) End(kInterruptStatus);
    if (paced_.Advance(Elapsed())) {
      Present(grid);
      ReadInput(0);
    }
    if (std::optional<std::string> pass = paced_.TakePass()) return *std::move(pass);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(paced_.NextFrame() - Elapsed()).count();
    ReadInput(static_cast<DWORD>(std::max<long long>(left, 0)));
  }
}

void WindowsDevice::ReadInput(DWORD timeoutMs) {
  const HANDLE handles[2] = {endAsked, input_};
  const DWORD ready = WaitForMultipleObjects(2, handles, FALSE, timeoutMs);
  if (ready != WAIT_OBJECT_0 + 1) {
    if (ready == WAIT_FAILED) End(1);
    return;
  }
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records, 64, &count)) End(1);
  // Wine's console on a terminal hands on what was typed before the
  // program started only a moment after the flush: under the screensaver,
  // keys and mouse records of the first moments are the user's typing
  // ahead, which must not end it.
  const bool typedAhead = settings_.screensaver && Elapsed() - opened_ < kTypedAhead;
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (typedAhead && (record.EventType == KEY_EVENT || record.EventType == MOUSE_EVENT)) continue;
    switch (record.EventType) {
      case KEY_EVENT: {
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        const auto text = decoder_.Take({key.bKeyDown != FALSE, key.wVirtualKeyCode, key.wVirtualScanCode,
                                         static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState});
        if (text) paced_.Push(*text);
        break;
      }
      case MOUSE_EVENT: {
        const MOUSE_EVENT_RECORD& mouse = record.Event.MouseEvent;
        const bool acts =
            mouse_.Acts({mouse.dwMousePosition.X, mouse.dwMousePosition.Y, mouse.dwButtonState, mouse.dwEventFlags});
        if (settings_.screensaver && acts) paced_.Push(kMouseKey);
        break;
      }
      case WINDOW_BUFFER_SIZE_EVENT:
        Measure();
        break;
      default:  // focus and menu records
        break;
    }
  }
}

void WindowsDevice::WriteText(const std::string& utf8) {
  if (pieceLength_ != 0) {
    for (const std::string_view piece : PiecesAtMoves(utf8)) {
      SetConsoleCursorPosition(screen_, {0, 0});
      WriteUnits(Utf16FromUtf8(piece));
    }
    return;
  }
  WriteUnits(Utf16FromUtf8(utf8));
}

void WindowsDevice::WriteUnits(const std::u16string& text) {
  const wchar_t* data = reinterpret_cast<const wchar_t*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(left, 1 << 15));
    if (!WriteConsoleW(screen_, data, piece, &written, nullptr) || written == 0) return;
    data += written;
    left -= written;
  }
}

void WindowsDevice::Present(const ScreenGrid& grid) {
  // The window checked each frame: a size event may not come for every
  // change (a window dragged larger in a console whose buffer is larger).
  const WindowRect before = window_;
  Measure();
  if (virtualTerminal_) {
    // (The writer is made with the screen wherever escape sequences go.)
    if (!(window_ == before)) writer_->Invalidate();
    frame_.clear();
    writer_->Frame(grid, WindowRows(window_), WindowColumns(window_), frame_);
    if (!frame_.empty()) WriteText(frame_);
    return;
  }
  const CellWrite write = cells_->Frame(grid, WindowColumns(window_), WindowRows(window_));
  if (write.clear) {
    const DWORD cellsInWindow = static_cast<DWORD>(WindowColumns(window_) * WindowRows(window_));
    DWORD done = 0;
    const COORD origin{static_cast<SHORT>(window_.left), static_cast<SHORT>(window_.top)};
    FillConsoleOutputCharacterW(ownOutput_, L' ', cellsInWindow, origin, &done);
    FillConsoleOutputAttribute(ownOutput_, userAttribute_, cellsInWindow, origin, &done);
  }
  if (write.rows == 0) return;
  SMALL_RECT region{static_cast<SHORT>(window_.left + write.left), static_cast<SHORT>(window_.top + write.top),
                    static_cast<SHORT>(window_.left + write.left + write.columns - 1),
                    static_cast<SHORT>(window_.top + write.top + write.rows - 1)};
  WriteConsoleOutputW(ownOutput_, reinterpret_cast<const CHAR_INFO*>(write.cells.data()),
                      {static_cast<SHORT>(write.columns), static_cast<SHORT>(write.rows)}, {0, 0}, &region);
}

int WindowsDevice::Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn) {
  Close();
  const int lastRow = std::min(cursorColumn > 1 ? cursorRow : cursorRow - 1, grid.rows);
  std::string text;
  for (int row = 1; row <= lastRow; ++row) {
    std::string line;
    for (int column = 1; column <= grid.columns; ++column) line += Cp437Utf8(grid.at(row, column).code);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += "\r\n";
  }
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode)) {
    screen_ = output;
    WriteText(text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace whirligo
