// What one frame of the display costs its own code: a frame's share of the
// passes (the pace's, at the normal speed) over a device that never waits,
// then the frame writer's bytes for a tmux-256color terminal of 80x25 in a
// UTF-8 locale. "Cold" runs each frame after a core's own caches were
// filled with other data, as after the display's wait of a frame in poll()
// on a machine doing other work; "warm" runs frame after frame. Both run the
// same 3,000 frames from the same seed, a few layouts' worth.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/pace.h"
#include "console/text_console.h"
#include "terminal/frame_writer.h"
#include "terminal/terminal_description.h"
#include "tests/support/scripted_device.h"

namespace {

// Writes over more memory than a core's first and second level caches hold.
void EvictCaches() {
  static std::vector<unsigned char> other(4u << 20);
  for (std::size_t at = 0; at < other.size(); at += 64) other[at] = static_cast<unsigned char>(other[at] + 1);
  benchmark::ClobberMemory();
}

void BM_Frame(benchmark::State& bench) {
  const bool cold = bench.range(0) != 0;
  setenv("TERM", "tmux-256color", 1);
  whirligo::TerminalDescription description;
  std::string problem;
  if (!whirligo::ReadTerminalDescription(STDOUT_FILENO, true, &description, &problem)) {
    bench.SkipWithError(problem.c_str());
    return;
  }
  // The colours the display takes there by default (no COLORTERM).
  whirligo::FrameWriter writer(
      description.strings, description.glyphs,
      whirligo::ChooseColourPlan(whirligo::Palette::kPc, description.colours, description.directColour));
  whirligo::ScriptedDevice device;
  whirligo::TextConsole console(device);
  whirligo::ProgramState state;
  whirligo::StartUp(whirligo::StartOptions{}, state, console);
  std::string frame;
  for (int i = 0; i < 1000; ++i) whirligo::RunPass(state, console);  // past the first layout
  writer.Frame(console.Grid(), 25, 80, frame);
  whirligo::Pace pace;
  pace.Start(whirligo::Pace::Nanos{0});
  whirligo::Pace::Nanos now{0};
  std::size_t bytes = 0;
  for (auto _ : bench) {
    if (cold) {
      bench.PauseTiming();
      EvictCaches();
      bench.ResumeTiming();
    }
    pace.Advance(now);
    now += whirligo::Pace::kFrame;
    while (pace.TakePass(false)) whirligo::RunPass(state, console);
    frame.clear();
    writer.Frame(console.Grid(), 25, 80, frame);
    bytes += frame.size();
  }
  bench.counters["bytes_a_frame"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_Frame)->ArgName("cold")->Arg(0)->Arg(1)->Iterations(3000);

}  // namespace
