#include "terminal/terminal_probe.h"

namespace whirligo {

TerminalProbe::TerminalProbe(bool ask, bool askWidth, std::string home)
    : ask_(ask), askWidth_(askWidth), home_(std::move(home)), ended_(!ask) {}

std::string TerminalProbe::Questions() const {
  if (!ask_) return std::string();
  std::string questions = "\x1b[?" + std::to_string(kSynchronizedOutputMode) + "$p";
  if (askWidth_) {
    questions += home_;
    questions += kAmbiguousGlyph;
    questions += "\x1b[6n";
  }
  questions += "\x1b[c";
  return questions;
}

bool TerminalProbe::Take(const TerminalReply& reply) {
  if (ended_) return false;  // the terminal answers in order: nothing of ours comes after the sentinel
  const TerminalAnswers before = answers_;
  switch (reply.kind) {
    case TerminalReply::Kind::kDeviceAttributes:
      ended_ = true;
      break;
    case TerminalReply::Kind::kModeReport:
      // 1 set, 2 reset: the terminal knows the mode. 0 is not recognised;
      // 3 and 4 (set or reset for good) leave nothing for the marks to do.
      if (reply.first == kSynchronizedOutputMode) answers_.synchronizedOutput = reply.second == 1 || reply.second == 2;
      break;
    case TerminalReply::Kind::kCursorPosition:
      // The glyph went to column 1: the cursor is behind it, in column 2
      // where it took one column.
      if (askWidth_ && !widthTaken_) {
        widthTaken_ = true;
        answers_.wideGlyphs = reply.second == 3;
      }
      break;
  }
  return answers_.synchronizedOutput != before.synchronizedOutput || answers_.wideGlyphs != before.wideGlyphs;
}

}  // namespace whirligo
