// The share of the panels' interiors that shows anything but a blank, and
// the panel counts, at 80 x 25 and at fitted screens of 160 x 50, 200 x 60
// and 255 x 80: fresh headless runs over the scripted device, each after its
// first fill and a fixed number of passes.
//
//   build/release/bench/whirligo_fill_share [seeds] [passes]
#include <cstdio>
#include <cstdlib>

#include "tests/support/fill_share.h"

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 200;
  const long passes = argc > 2 ? std::atol(argv[2]) : 2000;
  const whirligo::ScreenSize sizes[] = {{80, 25}, {160, 50}, {200, 60}, {255, 80}};
  std::printf("%d seeds, first fill and %ld passes each\n", seeds, passes);
  std::printf("%-8s %14s %10s %14s %13s\n", "screen", "median share", "of 80x25", "median panels", "panels");
  double base = 0.0;
  for (const whirligo::ScreenSize& size : sizes) {
    const whirligo::fill::Summary summary = whirligo::fill::Summarize(size, seeds, passes);
    if (base == 0.0) base = summary.medianShare;
    char name[16];
    std::snprintf(name, sizeof name, "%dx%d", size.columns, size.rows);
    std::printf("%-8s %13.1f%% %9.0f%% %14.1f %8d to %d\n", name, 100.0 * summary.medianShare,
                100.0 * summary.medianShare / base, summary.medianPanels, summary.fewestPanels, summary.mostPanels);
  }
  return 0;
}
