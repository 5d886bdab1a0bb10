// What the display asks the terminal at start-up, and what the answers
// change. Three questions go out at once, once the display has the screen:
//   - DECRQM for synchronized output (CSI ? 2026 $ p): frames go inside its
//     marks only where the answer says the mode is set or reset;
//   - where glyphs are Unicode, one glyph of East Asian ambiguous width
//     written at the top left and a cursor position report (CSI 6 n): where
//     it took two columns, the display draws with ASCII stand-ins instead
//     (such a terminal draws its line-drawing set with the same wide
//     glyphs);
//   - device attributes (CSI c), which every terminal answers, after them:
//     its answer ends the questions, and whatever was not answered before it
//     stays as if the answer were no.
// The first frame waits for the answers, but never longer than
// kFirstFrameWait; answers that come later still take effect.
#pragma once

#include <chrono>
#include <string>

#include "terminal/terminal_reply.h"

namespace whirligo {

struct TerminalAnswers {
  bool synchronizedOutput = false;  // the terminal knows DEC mode 2026
  bool wideGlyphs = false;          // ambiguous-width glyphs take two columns
};

class TerminalProbe {
 public:
  using Nanos = std::chrono::nanoseconds;
  static constexpr Nanos kFirstFrameWait{100'000'000};
  // How long after the questions their answers may still come.
  static constexpr Nanos kAnswersMayCome{2'000'000'000};
  static constexpr int kSynchronizedOutputMode = 2026;
  // U+2500, the light horizontal rule: ambiguous width, like every box and
  // block glyph of the display.
  static constexpr char kAmbiguousGlyph[] = "\xe2\x94\x80";

  // `ask`: the terminal takes these control sequences (its cursor moves are
  // "CSI row ; column H"); otherwise nothing is asked and every answer is
  // no. `askWidth`: glyphs are sent as Unicode, so their width matters.
  // `home`: the string that puts the cursor at the top left.
  TerminalProbe(bool ask, bool askWidth, std::string home);

  // The bytes that ask.
  std::string Questions() const;
  bool Asks() const { return ask_; }
  // How many cursor position reports the questions ask for.
  int CursorReportsAsked() const { return ask_ && askWidth_ ? 1 : 0; }

  // The questions went out at `now`.
  void Start(Nanos now) { start_ = now; }
  Nanos AskedAt() const { return start_; }
  // An answer, in the order they came. True when it changed the answers.
  bool Take(const TerminalReply& reply);
  const TerminalAnswers& Answers() const { return answers_; }
  // Whether the answer to device attributes has come (or nothing was asked).
  bool Ended() const { return ended_; }

  // Whether the first frame may go at `now`, and until when it may wait.
  bool FirstFrameMayGo(Nanos now) const { return ended_ || now >= FirstFrameDeadline(); }
  Nanos FirstFrameDeadline() const { return start_ + kFirstFrameWait; }

 private:
  bool ask_;
  bool askWidth_;
  std::string home_;
  Nanos start_{0};
  bool ended_;
  bool widthTaken_ = false;
  TerminalAnswers answers_;
};

}  // namespace whirligo
