#include "terminal/terminal_device.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/cp437_glyphs.h"
#include "console/escaped_text.h"
#include "console/screen_fit.h"
#include "console/utf8.h"
#include "terminal/mouse_reporting.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_glyphs.h"
#include "terminal/utf8_locale.h"

namespace whirligo {

TerminalDevice::TerminalDevice(const TerminalSettings& settings) : settings_(settings), input_(settings.speed) {}

TerminalDevice::~TerminalDevice() { Close(); }

void TerminalDevice::Open() {
  const bool utf8 = Utf8Locale();
  TerminalDescription& description = description_;
  std::string problem;
  if (!ReadTerminalDescription(STDOUT_FILENO, utf8, &description, &problem)) {
    // The problem may name text from outside, escaped for UTF-8.
    if (!utf8) problem = EscapedForAscii(problem);
    std::fprintf(stderr, "whirligo: %s\n", problem.c_str());
    throw TerminalEnded(1);
  }
  const char* colorterm = std::getenv("COLORTERM");
  const ColourPlan colours =
      ChooseColourPlan(settings_.palette, description.colours,
                       TakesDirectColour(colorterm != nullptr ? colorterm : "", description.directColour));
  writer_ = std::make_unique<FrameWriter>(description.strings, description.glyphs, colours);
  // No synchronized-output marks until the terminal says it knows them.
  writer_->SetSynchronized(false);
  probe_ = std::make_unique<TerminalProbe>(description.ansi, utf8, description.strings.moveTo(0, 0));
  decoder_ = std::make_unique<KeyDecoder>(utf8, description.keys);
  // Only the screensaver takes the mouse: otherwise the terminal's own
  // selection keeps working.
  if (settings_.screensaver) AddMouseReporting(description.enter, description.leave);
  decoder_->AwaitCursorReports(probe_->CursorReportsAsked());
  std::fflush(stdout);
  session_ = std::make_unique<TerminalSession>(STDIN_FILENO, STDOUT_FILENO, description.enter, description.leave);
  session_->SetEndSynchronizedUpdate(false);
  // Answers are awaited from before the questions go: a crash right after
  // them reads them too.
  if (probe_->Asks()) {
    session_->AwaitAnswers(std::chrono::duration_cast<std::chrono::milliseconds>(TerminalProbe::kAnswersMayCome));
  }
  session_->Send(probe_->Questions());
  probe_->Start(Elapsed());
  if (probe_->Asks()) decoder_->AwaitAnswers(probe_->AskedAt() + TerminalProbe::kAnswersMayCome);
  firstFrameShown_ = false;
  MeasureTerminal();
  input_.Start(Elapsed());
}

// What the answers read so far change: the marks, the glyphs.
void TerminalDevice::TakeAnswers() {
  bool changed = false;
  for (const TerminalReply& reply : decoder_->TakeReplies()) changed = probe_->Take(reply) || changed;
  if (probe_->Ended()) session_->AnswersIn();
  if (!changed) return;
  const TerminalAnswers& answers = probe_->Answers();
  writer_->SetSynchronized(answers.synchronizedOutput);
  session_->SetEndSynchronizedUpdate(answers.synchronizedOutput);
  if (answers.wideGlyphs) writer_->SetGlyphs(description_.asciiGlyphs, std::string(), std::string());
}

// Answers still on their way when the display ends would land in the
// input of whatever reads the terminal next (the shell): unless the
// terminal has answered the last question, the display reads on for them a
// moment, as long as they may still come, and drops them with any key.
void TerminalDevice::AwaitLateAnswers() {
  constexpr Nanos kLongestWait{300'000'000};  // from now
  if (session_ == nullptr || probe_ == nullptr || probe_->Ended() || !session_->Held()) return;
  const Nanos deadline = std::min(probe_->AskedAt() + TerminalProbe::kAnswersMayCome, Elapsed() + kLongestWait);
  while (!probe_->Ended()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Elapsed()).count();
    if (left <= 0) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (input.revents & POLLIN) == 0) return;
    char bytes[4096];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got <= 0) return;
    decoder_->Feed(std::string_view(bytes, static_cast<std::size_t>(got)), Elapsed());
    while (decoder_->Next(Elapsed())) {
    }
    for (const TerminalReply& reply : decoder_->TakeReplies()) probe_->Take(reply);
  }
}

void TerminalDevice::Close() {
  AwaitLateAnswers();
  session_.reset();  // gives the terminal back
  writer_.reset();
  decoder_.reset();
  probe_.reset();
  input_.Clear();
}

void TerminalDevice::End(int status) {
  Close();
  throw TerminalEnded(status);
}

void TerminalDevice::MeasureTerminal() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    terminalRows_ = size.ws_row;
    terminalColumns_ = size.ws_col;
  }
  measured_ = true;
  if (writer_ != nullptr) writer_->Invalidate();
}

ScreenSize TerminalDevice::ScreenSizeFor(int modeRows) {
  if (!measured_) MeasureTerminal();
  return FitScreen(terminalColumns_, terminalRows_, modeRows, settings_.fit);
}

void TerminalDevice::Show(const ScreenGrid& grid) {
  if (session_ == nullptr) Open();
  if (!session_->Held() || session_->Sending()) return;
  // A few words on a cleared screen, in the terminal's own colours: cheap
  // even on a slow line, where a whole frame would hold up the first one.
  // The first frame then draws everything anew.
  const TerminalStrings& strings = description_.strings;
  const int top = std::max(0, (terminalRows_ - grid.rows) / 2);
  const int left = std::max(0, (terminalColumns_ - grid.columns) / 2);
  std::string text = strings.attributesOff + strings.clear;
  for (int row = 1; row <= std::min(grid.rows, terminalRows_); ++row) {
    std::string line;
    for (int column = 1; column <= std::min(grid.columns, terminalColumns_); ++column) {
      line += Cp437Ascii(grid.at(row, column).code);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) text += strings.moveTo(top + row - 1, left) + line;
  }
  session_->Send(text);
  writer_->Invalidate();
}

// One pass's key: the loop of frames, input and waits until the pace lets
// a pass through. Most passes of a frame only take their leave from the
// pace: when nothing is there to handle (NothingToHandle, the loop's own
// steps' conditions in one), the pass goes through at once, with one look at
// the clock, as the steps would let it through. In the checked build (the
// sanitizers') the steps run all the same, and stop the program where they
// found something to do after all.
std::string TerminalDevice::ReadKey(const ScreenGrid& grid) {
  if (session_ == nullptr) Open();
  for (;;) {
    const Nanos now = Elapsed();
    const bool nothing = NothingToHandle(now);
    if (nothing && !kCheckedBuild) {
      if (input_.TakeTick()) {
        inputLookedAt_ = false;
        return std::string();
      }
    }
    const std::uint64_t handled = handled_;
    HandleSignals();
    if (!FrameIfDue(grid, now)) continue;
    if (session_->Sending()) {
      session_->Flush();
      ++handled_;
    }
    QueueKeys(now);
    if (nothing && handled_ != handled) QuickPathMissed();
    if (std::optional<std::string> key = TakePass()) return *std::move(key);
    ReadInput(WaitMilliseconds());
  }
}

// Whether the loop's steps have nothing to do at `now`: no signal waits and
// the terminal is held (HandleSignals), the first frame has gone and the
// next is not due (FrameIfDue), the terminal has taken all output (Flush),
// and no key, answer or byte of input waits (QueueKeys, TakePass).
bool TerminalDevice::NothingToHandle(Nanos now) const {
  return firstFrameShown_ && !TerminalSession::SignalsWaiting() && session_->Held() && now < input_.NextFrame() &&
         !session_->Sending() && decoder_->Empty() && !decoder_->HasReplies() && !input_.HasKey();
}

void TerminalDevice::QuickPathMissed() {
  std::fputs("whirligo: a pass the quick path would have let through found work to do\n", stderr);
  std::abort();
}

// A new frame when one is due at `now`: the screen as the last frame's
// passes left it, and a look at the input where none was taken since the
// last pass (the loop running late). The first frame goes as soon as the
// terminal has answered (or the wait for its answers is over), without
// waiting for the next frame. False when the terminal was found taken by
// another process group (the shell, when the program was stopped behind
// its back): no frame, and the terminal is taken again once the program is
// back in the foreground.
bool TerminalDevice::FrameIfDue(const ScreenGrid& grid, Nanos now) {
  const bool firstFrame = !firstFrameShown_ && !session_->Sending() && probe_->FirstFrameMayGo(now);
  if (!input_.Advance(now) && !firstFrame) return true;
  ++handled_;
  if (!session_->MayBeInForeground()) {
    session_->Release();
    return false;
  }
  Present(grid);
  // On time, the wait for the frame has just looked at the input.
  if (!inputLookedAt_) ReadInput(0);
  return true;
}

// The pass the pace lets through now, with its key ("" for none); none
// before the first frame, which shows the screen as the program first drew
// it.
std::optional<std::string> TerminalDevice::TakePass() {
  if (!firstFrameShown_) return std::nullopt;
  std::optional<std::string> pass = input_.TakePass();
  if (pass) inputLookedAt_ = false;
  return pass;
}

// How long to wait for input: until the next frame, the end of an escape
// delay, the first frame's moment, or at once.
int TerminalDevice::WaitMilliseconds() const {
  Nanos until = input_.NextFrame();
  if (const auto deadline = decoder_->Deadline()) until = std::min(until, *deadline);
  if (!firstFrameShown_ && !session_->Sending()) {
    until = std::min(until, probe_->Ended() ? Elapsed() : probe_->FirstFrameDeadline());
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Elapsed()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

void TerminalDevice::ReadInput(int timeoutMs) {
  // poll() passes over a descriptor below 0: the output is watched only
  // while the terminal has output still to take.
  pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0},
                   {session_->WakeFd(), POLLIN, 0},
                   {session_->Sending() ? session_->OutputFd() : -1, POLLOUT, 0}};
  const int ready = poll(fds, 3, timeoutMs);
  inputLookedAt_ = true;
  if (ready < 0) {
    if (errno == EINTR) return;
    End(1);
  }
  if (ready == 0) return;
  if ((fds[1].revents & POLLIN) != 0) TerminalSession::DrainWake();
  if ((fds[0].revents & POLLIN) != 0) {
    char bytes[4096];
    const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got > 0) {
      decoder_->Feed(std::string_view(bytes, static_cast<std::size_t>(got)), Elapsed());
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      End(128 + SIGHUP);  // the end of the input, or a terminal gone
    }
  } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    End(128 + SIGHUP);
  }
}

void TerminalDevice::QueueKeys(Nanos now) {
  if (decoder_->Empty() && !decoder_->HasReplies()) return;
  ++handled_;
  while (auto key = decoder_->Next(now)) {
    // Esc pressed twice in quick succession is Esc.
    if (*key == kEscTwice) *key = "\x1b";
    input_.Push(std::move(*key));
  }
  TakeAnswers();
}

void TerminalDevice::HandleSignals() {
  if (const int signal = TerminalSession::EndingSignal()) End(128 + signal);
  if (TerminalSession::TakeSuspend()) {
    AwaitLateAnswers();
    session_->Suspend();
  }
  // The next frame draws the screen anew, at whatever size the terminal
  // has now.
  if (TerminalSession::TakeResize()) MeasureTerminal();
  // Continued after a stop the program did not make itself: the terminal
  // may have been changed meanwhile, so it is given back and taken anew.
  if (TerminalSession::TakeContinue() && session_->Held()) session_->Release();
  if (!session_->Held()) TakeTerminal();
}

void TerminalDevice::TakeTerminal() {
  if (!session_->Take()) End(128 + TerminalSession::EndingSignal());
  MeasureTerminal();
}

void TerminalDevice::Present(const ScreenGrid& grid) {
  // While the terminal has not taken the last frame, no new one is made;
  // the first waits for the terminal's answers, a moment at most.
  if (session_->Sending()) return;
  if (!firstFrameShown_ && !probe_->FirstFrameMayGo(Elapsed())) return;
  firstFrameShown_ = true;
  frame_.clear();
  writer_->Frame(grid, terminalRows_, terminalColumns_, frame_);
  if (!frame_.empty()) session_->Send(frame_);
}

int TerminalDevice::Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn) {
  // After the full screen, each line also blanks what the terminal kept of
  // its row on the normal screen (rows rewrapped after a resize, say).
  const std::string clearRest = session_ != nullptr ? description_.clearToLineEnd : std::string();
  Close();
  const bool utf8 = Utf8Locale();
  const int lastRow = std::min(cursorColumn > 1 ? cursorRow : cursorRow - 1, grid.rows);
  std::string text;
  for (int row = 1; row <= lastRow; ++row) {
    std::string line;
    for (int column = 1; column <= grid.columns; ++column) {
      const unsigned char code = grid.at(row, column).code;
      if (utf8) {
        line += Cp437Utf8(code);
      } else {
        line += Cp437Ascii(code);
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    // (Not from the last column: the cursor waits there to wrap, and the
    // clear would take the line's last character.)
    const auto shown = std::count_if(line.begin(), line.end(),
                                     [](char c) { return !Utf8Continuation(static_cast<unsigned char>(c)); });
    if (shown < terminalColumns_) text += clearRest;
    text += '\n';
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace whirligo
