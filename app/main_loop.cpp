#include "app/main_loop.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/tick_steps.h"
#include "console/screen_fit.h"
#include "layout/screen_tiling.h"
#include "panels/panel_filling.h"
#include "panels/phrase_makers.h"

namespace whirligo {

namespace {

constexpr std::string_view kEscKey = "\x1b";

// The clock line's 19 cells end inside the frame on every screen width.
static_assert(ClockColumn(kMinScreenColumns) + 18 < kMinScreenColumns);

void MarkPanelForFill(ProgramState& state, int q) {
  if (q >= 1 && q <= kMaxFittedPanels) state.panels.panel(q).needsFill = true;
}

// The version line over the frame's bottom row, from column 5. A screen too
// narrow for it (under 66 columns) gets it further left, from column 2 at
// the most, and cut at the frame's inner edge, so that the corner stays and
// the name and version still show on the narrowest screen.
void WriteVersionLine(const ProgramState& state, TextConsole& console) {
  std::string line = "Whirligo by Kalva Dornwick. Vers:";
  line += kVersionText;
  line += " Last Updated:";
  line += kUpdateDateText;
  const int columns = state.screenColumns;
  const int first = std::max(2, std::min(5, columns - static_cast<int>(line.size())));
  line.resize(std::min(line.size(), static_cast<std::size_t>(std::max(0, columns - first))));
  console.MoveTo(state.screenLines, first);
  console.Write(line);
}

}  // namespace

void RunMainLoop(ProgramState& state, TextConsole& console) {
  while (state.running) RunPass(state, console);
}

void FollowScreenSize(ProgramState& state, TextConsole& console) {
  if (state.modeLines == 0) return;
  const ScreenSize asked = WithinScreenBounds(console.ScreenSizeFor(state.modeLines));
  const ScreenSize shown = console.Size();
  if (asked == shown && !state.resizing.Waiting()) return;
  // The clock is read only while a size waits.
  const std::optional<ScreenSize> taken = state.resizing.Take(asked, shown, asked == shown ? 0.0 : console.Uptime());
  if (!taken) return;
  const ScreenSize size = *taken;
  console.SetScreenSize(size);
  state.screenColumns = size.columns;
  state.screenLines = size.rows;
  state.needLayout = true;
}

void RunPass(ProgramState& state, TextConsole& console) {
  FollowScreenSize(state, console);
  if (state.needLayout) {
    LayOutScreen(state, console);
    WriteTitle(state, console);
  }
  FillPendingPanels(state, console);
  const std::string read = console.ReadKey();
  // The uptime is read only when there is a time to end.
  const double uptime = state.exitAfter > 0.0 ? console.Uptime() : 0.0;
  const std::string_view key = PassKey(read, state, uptime);
  if (key.empty()) {
    Tick(state, console);
  } else {
    RunKeyCommand(key, state, console);
  }
}

void WriteTitle(const ProgramState& state, TextConsole& console) {
  const int room = TitleRoom(state.screenColumns);
  if (state.title.empty() || room <= 0) return;
  console.SetColour(15, state.backColour);
  console.MoveTo(1, kTitleColumn);
  console.Write(std::string_view(state.title).substr(0, static_cast<std::size_t>(room)));
}

void Tick(ProgramState& state, TextConsole& console) {
  console.SetColour(15, state.backColour);
  console.MoveTo(1, ClockColumn(state.screenColumns));
  console.WriteLine(console.ClockText());
  // Each step comes with its draw of the panel event, so that each panel is
  // replaced as often as it moves; the screen event is the tick's.
  const int steps = TickSteps({state.screenColumns, state.screenLines}, state.stepCredit);
  for (int step = 0; step < steps; ++step) {
    StepRandomPanel(state, console);
    const int a = RandomInt(console, 5000);
    if (a == 1 && state.autoChange) MarkPanelForFill(state, RandomInt(console, state.panels.panelCount));
  }
  const int b = RandomInt(console, 10000);
  if (b == 1 && state.autoChange) state.needLayout = true;
}

std::string_view PassKey(std::string_view key, const ProgramState& state, double uptime) {
  if (state.exitAfter > 0.0 && uptime >= state.exitAfter) return kEscKey;
  if (state.screensaver && !key.empty()) return kEscKey;
  return key;
}

void RunKeyCommand(std::string_view key, ProgramState& state, TextConsole& console) {
  if (key == kEscKey) {
    console.SetColour(7, 0);
    console.SetScreenLines(25);
    console.ClearScreen();
    state.running = false;
  } else if (key == " ") {
    state.needLayout = true;
  } else if (key == "\r") {
    MarkPanelForFill(state, RandomInt(console, state.panels.panelCount));
  } else if (key == "A" || key == "a") {
    state.autoChange = !state.autoChange;
  } else if (key == "V" || key == "v") {
    WriteVersionLine(state, console);
  }
}

}  // namespace whirligo
