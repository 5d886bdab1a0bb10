#include "console/terminal_device.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/cp437_glyphs.h"
#include "console/terminal_colours.h"
#include "console/terminal_probe.h"

namespace whirligo {

namespace {

// Signals are only noted here; ReadKey acts on them. A byte in the wake-up
// pipe ends a wait between frames at once.
volatile std::sig_atomic_t gEndingSignal = 0;
volatile std::sig_atomic_t gSuspendAsked = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gContinued = 0;
int gWakeFds[2] = {-1, -1};

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kHandledCount = static_cast<int>(sizeof kHandledSignals / sizeof kHandledSignals[0]);

extern "C" void NoteSignal(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGWINCH: gResized = 1; break;
    case SIGTSTP: gSuspendAsked = 1; break;
    case SIGCONT: gContinued = 1; break;
    default: gEndingSignal = signal; break;
  }
  if (gWakeFds[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(gWakeFds[1], &byte, 1);
  }
  errno = savedErrno;
}

void InstallHandler(int signal, struct sigaction* previous) {
  struct sigaction action{};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, previous);
}

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, text, length);
    if (written > 0) {
      text += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

// Synchronized output: the terminal shows a frame only when it is complete.
constexpr char kBeginFrame[] = "\x1b[?2026h";
constexpr char kEndFrame[] = "\x1b[?2026l";

std::string ScanCode(int code) { return std::string{'\0', static_cast<char>(code)}; }

// The PC scan code of a curses key code, for the keys that have one.
int ScanCodeOf(wint_t key) {
  if (key >= static_cast<wint_t>(KEY_F(1)) && key <= static_cast<wint_t>(KEY_F(10))) {
    return 0x3B + static_cast<int>(key - static_cast<wint_t>(KEY_F(1)));
  }
  switch (key) {
    case KEY_F(11): return 0x85;
    case KEY_F(12): return 0x86;
    case KEY_UP: return 0x48;
    case KEY_DOWN: return 0x50;
    case KEY_LEFT: return 0x4B;
    case KEY_RIGHT: return 0x4D;
    case KEY_HOME: return 0x47;
    case KEY_END: return 0x4F;
    case KEY_PPAGE: return 0x49;
    case KEY_NPAGE: return 0x51;
    case KEY_IC: return 0x52;
    case KEY_DC: return 0x53;
    case KEY_BTAB: return 0x0F;
    default: return 0xFF;  // a key without a PC scan code
  }
}

std::string Utf8Of(wint_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

}  // namespace

struct TerminalDevice::Screen {
  SCREEN* screen = nullptr;
  bool utf8 = false;
  ColourMode colourMode = ColourMode::kNone;
  int inputFd = STDIN_FILENO;
  int outputFd = STDOUT_FILENO;
  struct sigaction previous[kHandledCount]{};
};

TerminalDevice::TerminalDevice() = default;

TerminalDevice::~TerminalDevice() { Close(); }

void TerminalDevice::Open() {
  screen_ = std::make_unique<Screen>();
  screen_->utf8 = Utf8Locale();
  if (pipe2(gWakeFds, O_NONBLOCK | O_CLOEXEC) != 0) gWakeFds[0] = gWakeFds[1] = -1;
  // Handlers go in before curses starts, so that curses keeps its own out.
  for (int i = 0; i < kHandledCount; ++i) InstallHandler(kHandledSignals[i], &screen_->previous[i]);

  std::fflush(stdout);
  std::string problem;
  if (TerminalUsable(STDOUT_FILENO, &problem)) {
    screen_->screen = newterm(nullptr, stdout, stdin);
    if (screen_->screen == nullptr) problem = "cannot start the full screen";
  }
  if (screen_->screen == nullptr) {
    Close();
    std::fprintf(stderr, "whirligo: %s\n", problem.c_str());
    throw TerminalEnded(1);
  }
  set_term(screen_->screen);
  cbreak();
  noecho();
  nonl();
  // Ctrl-S and Ctrl-Q are keys like any other here, not flow control: a
  // stray Ctrl-S would otherwise stop all output until a Ctrl-Q. Signals
  // from the keyboard (Ctrl-C, Ctrl-Z) stay on. Curses keeps this as the
  // program's terminal mode and puts the user's back on leaving.
  termios modes{};
  if (tcgetattr(screen_->inputFd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(screen_->inputFd, TCSANOW, &modes);
    def_prog_mode();
  }
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  curs_set(0);
  set_escdelay(25);
  // A frame is always written whole: no breaking off to look for keys.
  typeahead(-1);
  // Until it has once come back from endwin, curses sends its output with
  // every cursor movement, a write for each changed row; this puts it in the
  // state where a frame leaves in one piece.
  endwin();
  doupdate();
  StartKeypad();

  if (has_colors()) start_color();
  screen_->colourMode = ChooseColourMode(has_colors(), COLORS, COLOR_PAIRS);
  if (screen_->colourMode == ColourMode::kBoldInPairZero) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int pair = 1; pair < PairsUsed(screen_->colourMode); ++pair) {
    const PairColours colours = ColoursOfPair(screen_->colourMode, pair);
    init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
              static_cast<short>(colours.background));
  }

  redrawAll_ = true;
  passesLeft_ = 0;
  passCredit_ = 0.0;
  frameEnd_ = Clock::now();
  emptyWakeUps_ = 0;
  keyJustRead_ = false;
}

void TerminalDevice::Close() {
  if (screen_ == nullptr) return;
  if (screen_->screen != nullptr) {
    endwin();
    delscreen(screen_->screen);
  }
  for (int i = 0; i < kHandledCount; ++i) sigaction(kHandledSignals[i], &screen_->previous[i], nullptr);
  for (int& fd : gWakeFds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  gEndingSignal = 0;
  gSuspendAsked = 0;
  gResized = 0;
  gContinued = 0;
  screen_.reset();
}

void TerminalDevice::End(int status) {
  Close();
  throw TerminalEnded(status);
}

std::string TerminalDevice::ReadKey(const ScreenGrid& grid) {
  if (screen_ == nullptr) Open();
  HandleSignals(grid);
  // Within a frame the passes go through at once. Keys are looked for
  // between frames, where a key that arrives ends the wait at once.
  if (passesLeft_ > 0) {
    --passesLeft_;
    return std::string();
  }

  // This frame's passes are used up: show it, then wait for the next frame,
  // unless a key comes first.
  Present(grid);
  if (keyJustRead_) {
    // More keys may wait inside curses, where poll does not see them.
    std::string key = ReadOneKey();
    keyJustRead_ = !key.empty();
    if (keyJustRead_) return key;
  }
  // The input is looked at once a frame at least, also when the frame ran
  // late (a slow machine), so keys are never starved.
  Clock::time_point now = Clock::now();
  do {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(frameEnd_ - now).count();
    pollfd fds[2] = {{screen_->inputFd, POLLIN, 0}, {gWakeFds[0], POLLIN, 0}};
    const int ready = poll(fds, gWakeFds[0] >= 0 ? 2 : 1, static_cast<int>(std::max<long long>(left, 0)));
    if (ready < 0 && errno != EINTR) End(1);
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
      char drain[64];
      while (read(gWakeFds[0], drain, sizeof drain) > 0) {
      }
    }
    HandleSignals(grid);
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) End(128 + SIGHUP);
    if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
      // Input said to be ready with not a byte waiting, again and again: the
      // end of the input. (Bytes that make no key, such as a sequence cut
      // short, are read and dropped by curses, so the count is taken before
      // reading.)
      int waiting = 0;
      if (ioctl(screen_->inputFd, FIONREAD, &waiting) != 0 || waiting == 0) {
        if (++emptyWakeUps_ >= 3) End(128 + SIGHUP);
        now = Clock::now();
        continue;
      }
      emptyWakeUps_ = 0;
      std::string key = ReadOneKey();
      if (!key.empty()) {
        keyJustRead_ = true;
        return key;
      }
    }
    now = Clock::now();
  } while (now < frameEnd_);
  StartFrame(now);
  --passesLeft_;
  return std::string();
}

void TerminalDevice::StartFrame(Clock::time_point now) {
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / kFramesPerSecond;
  // The next frame follows this one, or starts from now when this one ran
  // late: a slow frame is never made up with a burst.
  frameEnd_ += frame;
  if (frameEnd_ <= now) frameEnd_ = now + frame;
  passCredit_ += static_cast<double>(kPassesPerSecond) / kFramesPerSecond;
  passesLeft_ = std::max(1, static_cast<int>(passCredit_));
  passCredit_ = std::min(passCredit_ - passesLeft_, 1.0);
  if (passCredit_ < 0.0) passCredit_ = 0.0;
}

std::string TerminalDevice::ReadOneKey() {
  wint_t key = 0;
  const int kind = wget_wch(stdscr, &key);
  if (kind == ERR) return std::string();
  if (kind == KEY_CODE_YES) {
    if (key == KEY_RESIZE) {
      Resize();
      return std::string();
    }
    if (key == KEY_ENTER) return "\r";
    return ScanCode(ScanCodeOf(key));
  }
  if (key == '\n' || key == '\r') return "\r";
  if (key == 0x1B) return ReadEscapeSequence();
  return Utf8Of(key);
}

// An Esc with more input right behind it (within the escape delay) starts a
// sequence the terminal description does not know, such as Alt with a key or
// a cursor key in the other cursor mode. It is read to its end, as one key
// that is no command. A further Esc is a key of its own and is left unread.
std::string TerminalDevice::ReadEscapeSequence() {
  std::string sequence = "\x1b";
  wint_t next = 0;
  int kind = wget_wch(stdscr, &next);
  if (kind == ERR) return sequence;
  if (kind == KEY_CODE_YES) return sequence + ScanCode(ScanCodeOf(next));
  if (next == 0x1B) {
    unget_wch(next);
    return sequence;
  }
  sequence += Utf8Of(next);
  // CSI: parameters up to a final byte; SS3: one more character; anything
  // else (Alt with a key) is complete.
  const bool csi = next == '[';
  if (!csi && next != 'O') return sequence;
  for (int length = 0; length < 32; ++length) {
    kind = wget_wch(stdscr, &next);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES) {
      sequence += ScanCode(ScanCodeOf(next));
      break;
    }
    if (next == 0x1B) {
      unget_wch(next);
      break;
    }
    sequence += Utf8Of(next);
    if (!csi || (next >= 0x40 && next <= 0x7E)) break;
  }
  return sequence;
}

void TerminalDevice::HandleSignals(const ScreenGrid& grid) {
  if (gEndingSignal != 0) End(128 + gEndingSignal);
  if (gSuspendAsked != 0) {
    gSuspendAsked = 0;
    Suspend(grid);
  }
  if (gResized != 0) {
    gResized = 0;
    Resize();
    Present(grid);
  }
  if (gContinued != 0) {
    gContinued = 0;
    redrawAll_ = true;
    Present(grid);
  }
}

void TerminalDevice::Suspend(const ScreenGrid& grid) {
  endwin();
  // Stop with the terminal as it was before the start; carry on from here
  // when continued.
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours{};
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  gContinued = 0;
  Resize();
  Present(grid);
  curs_set(0);
  StartKeypad();
}

// Function and cursor keys: the terminal is switched to sending the codes
// its description names at once (curses would do it only at the first key
// read, and the first key would come in the other form), and the cursor keys
// are known in both cursor modes.
void TerminalDevice::StartKeypad() {
  keypad(stdscr, TRUE);
  static constexpr struct {
    const char* sequence;
    int key;
  } kCursorKeys[] = {
      {"\x1b[A", KEY_UP},   {"\x1b[B", KEY_DOWN}, {"\x1b[C", KEY_RIGHT}, {"\x1b[D", KEY_LEFT},
      {"\x1b[H", KEY_HOME}, {"\x1b[F", KEY_END},  {"\x1bOA", KEY_UP},    {"\x1bOB", KEY_DOWN},
      {"\x1bOC", KEY_RIGHT}, {"\x1bOD", KEY_LEFT}, {"\x1bOH", KEY_HOME},  {"\x1bOF", KEY_END},
  };
  for (const auto& cursorKey : kCursorKeys) {
    if (key_defined(cursorKey.sequence) <= 0) define_key(cursorKey.sequence, cursorKey.key);
  }
  doupdate();
}

void TerminalDevice::Resize() {
  winsize size{};
  if (ioctl(screen_->outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  redrawAll_ = true;
}

void TerminalDevice::Present(const ScreenGrid& grid) {
  const auto cellCount = static_cast<std::ptrdiff_t>(grid.rows) * kColumns;
  if (grid.rows != presented_.rows) redrawAll_ = true;
  if (!redrawAll_ && std::equal(grid.cells.begin(), grid.cells.begin() + cellCount, presented_.cells.begin())) {
    return;
  }
  int terminalRows = 0;
  int terminalColumns = 0;
  getmaxyx(stdscr, terminalRows, terminalColumns);
  // Centred in a larger terminal, clipped at the right and bottom in a
  // smaller one.
  const int top = std::max(0, (terminalRows - grid.rows) / 2);
  const int left = std::max(0, (terminalColumns - kColumns) / 2);
  const int rows = std::min(grid.rows, terminalRows);
  const int columns = std::min(kColumns, terminalColumns);
  if (redrawAll_) {
    wattrset(stdscr, A_NORMAL);
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = grid.at(row, column);
      if (redrawAll_ || !(cell == presented_.at(row, column))) DrawCell(top + row - 1, left + column - 1, cell);
    }
  }
  presented_.rows = grid.rows;
  std::copy(grid.cells.begin(), grid.cells.begin() + cellCount, presented_.cells.begin());
  redrawAll_ = false;

  wnoutrefresh(stdscr);
  WriteAll(screen_->outputFd, kBeginFrame, sizeof kBeginFrame - 1);
  doupdate();  // writes and flushes the frame
  WriteAll(screen_->outputFd, kEndFrame, sizeof kEndFrame - 1);
}

void TerminalDevice::DrawCell(int y, int x, const Cell& cell) {
  const TerminalStyle style = StyleFor(screen_->colourMode, cell.foreground, cell.background);
  const attr_t attributes = style.bold ? A_BOLD : A_NORMAL;
  if (screen_->utf8) {
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437Unicode(cell.code)), L'\0'};
    cchar_t character{};
    setcchar(&character, text, attributes, static_cast<short>(style.pair), nullptr);
    mvwadd_wch(stdscr, y, x, &character);
  } else {
    const char letter = Cp437LineDrawing(cell.code);
    const chtype glyph = letter != '\0' ? NCURSES_ACS(letter)
                                        : static_cast<chtype>(static_cast<unsigned char>(Cp437Ascii(cell.code)));
    mvwaddch(stdscr, y, x, glyph | attributes | static_cast<chtype>(COLOR_PAIR(style.pair)));
  }
}

int TerminalDevice::Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn) {
  Close();
  const bool utf8 = Utf8Locale();
  const int lastRow = std::min(cursorColumn > 1 ? cursorRow : cursorRow - 1, grid.rows);
  std::string text;
  for (int row = 1; row <= lastRow; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      const unsigned char code = grid.at(row, column).code;
      if (utf8) {
        line += Cp437Utf8(code);
      } else {
        line += Cp437Ascii(code);
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace whirligo
