// Passes per second of the real main loop over a device that never waits.
#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace {

void BM_MainLoopPasses(benchmark::State& bench) {
  whirligo::ScriptedDevice device;
  whirligo::TextConsole console(device);
  whirligo::ProgramState state;
  whirligo::StartOptions options;
  options.screenLines = static_cast<int>(bench.range(0));
  whirligo::StartUp(options, state, console);
  for (int i = 0; i < 1000; ++i) whirligo::RunPass(state, console);  // past the first layout
  for (auto _ : bench) {
    whirligo::RunPass(state, console);
  }
  benchmark::DoNotOptimize(console.Grid().cells.data());
  bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}

BENCHMARK(BM_MainLoopPasses)->Arg(25)->Arg(43)->Arg(50);

// The same on screens of other sizes (columns, rows), as a device that fits
// its terminal gives them.
void BM_MainLoopPassesOnScreen(benchmark::State& bench) {
  whirligo::ScriptedDevice device;
  device.SetScreenSize({static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1))});
  whirligo::TextConsole console(device);
  whirligo::ProgramState state;
  whirligo::StartUp(whirligo::StartOptions{}, state, console);
  for (int i = 0; i < 1000; ++i) whirligo::RunPass(state, console);
  for (auto _ : bench) {
    whirligo::RunPass(state, console);
  }
  benchmark::DoNotOptimize(console.Grid().cells.data());
  bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}

BENCHMARK(BM_MainLoopPassesOnScreen)->Args({80, 10})->Args({132, 43})->Args({255, 255});

}  // namespace
