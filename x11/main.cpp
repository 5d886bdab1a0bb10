// The window edition: the same program in an X11 window of its own (or the
// whole screen), or, as a screensaver hack, in a window it is given.
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/command_line.h"
#include "app/edition_main.h"
#include "app/option_environment.h"
#include "x11/window_device.h"
#include "pixels/window_geometry.h"
#include "x11/window_target.h"
#include "x11/x_window.h"

namespace {

// A hack is stopped with SIGTERM: at once, quietly, with status 0. The
// shared memory is marked for removal already, and the server frees the
// rest when the connection closes.
extern "C" void EndQuietly(int) { _exit(0); }

// The test's hook: WHIRLIGO_WINDOW_SNAPSHOT=PASSES:PATH.
void ReadSnapshotHook(whirligo::WindowDeviceSettings& settings) {
  const char* hook = std::getenv("WHIRLIGO_WINDOW_SNAPSHOT");
  if (hook == nullptr) return;
  const std::string text = hook;
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return;
  settings.snapshotPasses = std::atoll(text.substr(0, colon).c_str());
  settings.snapshot = text.substr(colon + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  whirligo::EditionStart start;
  start.edition = whirligo::Edition::kWindow;
  start.kept = std::getenv(whirligo::kOptionsVariable);
  start.noColor = std::getenv("NO_COLOR");
  start.arguments = whirligo::ArgumentWords(argc, argv);
  start.errorLine = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  // The display is the X server's; one that cannot be reached is a
  // WindowFailure when the window opens.
  start.hasScreen = [] { return true; };
  std::optional<whirligo::XWindow> window;  // outlives the device, which draws in it
  try {
    return whirligo::RunEdition(start, [&](whirligo::StartOptions& options) {
      const whirligo::WindowTarget target = whirligo::ChooseTarget(options, std::getenv("XSCREENSAVER_WINDOW"));
      if (target.Hack()) {
        std::signal(SIGTERM, EndQuietly);
        // Its ending is the screensaver's: no key, no time and no exit lines.
        options.screensaver = false;
        options.exitAfter = 0.0;
      }
      // A window of its own starts as the mode's screen at the largest whole
      // scale that takes at most three quarters of the screen (XWindow).
      const whirligo::WindowPicture first = whirligo::PictureWindow(
          1, 1, {false, 1, {whirligo::kColumns, options.screenLines}}, {whirligo::kColumns, options.screenLines}, {});
      const std::uint32_t background =
          options.background == whirligo::kTransparentBackground ? 0u : static_cast<std::uint32_t>(options.background);
      whirligo::WindowDeviceSettings settings;
      settings.speed = options.speed;
      settings.palette = options.palette;
      settings.fit = options.fit;
      settings.scale = options.scale;
      settings.screensaver = options.screensaver;
      settings.orbitStep = options.orbitStep;
      settings.background = background;
      settings.hack = target.Hack();
      ReadSnapshotHook(settings);
      whirligo::WindowSettings opening;
      opening.target = target;
      opening.fullscreen = options.fullscreen;
      opening.screensaver = options.screensaver;
      opening.background = background;
      opening.width = first.picture.width;
      opening.height = first.picture.height;
      window.emplace(opening);
      return std::make_unique<whirligo::WindowDevice>(*window, settings);
    });
  } catch (const whirligo::WindowFailure& failure) {
    std::fprintf(stderr, "whirligo-window: %s\n", failure.what());
    return 1;
  }
}
