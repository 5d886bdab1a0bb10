// How full a screen looks: the share of the panels' interiors (the frame and
// the separators left out) that shows anything but a blank, in a fresh run
// over the scripted device after the first fill and a number of passes.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo::fill {

struct Figures {
  double share = 0.0;  // of the interior cells, 0 to 1
  int panels = 0;
};

// The screen's interiors as they stand.
inline Figures Measure(const ProgramState& state, const TextConsole& console) {
  long cells = 0;
  long shown = 0;
  const PanelTable& table = state.panels;
  for (int p = 1; p <= table.panelCount; ++p) {
    const Panel& panel = table.panel(p);
    for (int row = panel.top; row <= panel.bottom; ++row) {
      for (int column = panel.left; column <= panel.right; ++column) {
        ++cells;
        shown += console.CharAt(row, column) != ' ';
      }
    }
  }
  return {cells > 0 ? static_cast<double>(shown) / static_cast<double>(cells) : 0.0, table.panelCount};
}

// A fresh run of `size` (80 x 25 as the mode, any other size as a terminal
// of that size gives it with --fit) from `seed`: the first pass lays out and
// fills, then `passes` more, with no key and a fixed clock.
inline Figures RunFresh(ScreenSize size, unsigned seed, long passes) {
  auto device = std::make_unique<ScriptedDevice>();
  device->SetScreenSize(size);
  auto console = std::make_unique<TextConsole>(*device);
  auto state = std::make_unique<ProgramState>();
  StartOptions options;
  options.seed = seed;
  options.fit = size != ScreenSize{};
  StartUp(options, *state, *console);
  for (long pass = 0; pass <= passes; ++pass) RunPass(*state, *console);
  return Measure(*state, *console);
}

// The middle value (the mean of the two middle ones for an even count).
template <class T>
double Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0.0;
  return n % 2 ? static_cast<double>(values[n / 2])
               : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2.0;
}

struct Summary {
  double medianShare = 0.0;
  double medianPanels = 0.0;
  int fewestPanels = 0;
  int mostPanels = 0;
};

// Fresh runs from seeds 1 to `seeds`.
inline Summary Summarize(ScreenSize size, int seeds, long passes) {
  std::vector<double> shares;
  std::vector<int> panels;
  for (int seed = 1; seed <= seeds; ++seed) {
    const Figures figures = RunFresh(size, static_cast<unsigned>(seed), passes);
    shares.push_back(figures.share);
    panels.push_back(figures.panels);
  }
  return {Median(shares), Median(panels), *std::min_element(panels.begin(), panels.end()),
          *std::max_element(panels.begin(), panels.end())};
}

}  // namespace whirligo::fill
