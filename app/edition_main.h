// The body of a native edition's main function, the same for every edition
// that differs from the others only in its device and in how it meets its
// user outside the screen: the option words read (WHIRLIGO_OPTIONS, and
// NO_COLOR standing for a palette word, before the arguments), a refused
// line ending the run with status 2 before any screen opens, a display
// without its screen ending it with status 1, then the run on the edition's
// device and its end (the exit lines, or the status of a device that ended
// the run itself, DeviceEnded).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/option_table.h"
#include "console/console_device.h"

namespace whirligo {

struct EditionStart {
  Edition edition = Edition::kTerminal;
  const char* kept = nullptr;     // WHIRLIGO_OPTIONS's text, or nullptr where it is not set
  const char* noColor = nullptr;  // NO_COLOR's, or nullptr
  std::vector<std::string_view> arguments;
  // Writes one line (without its line end) on standard error, as the
  // edition's user can read it.
  std::function<void(const std::string&)> errorLine;
  // Whether the display has the screen it needs (asked only for a run that
  // opens one), and the line that says it has none.
  std::function<bool()> hasScreen;
  std::string_view noScreen;
};

// The edition's device for the options read; it may change what the run
// does with them where the device decides it (a screensaver hack has no
// exit of its own).
using MakeDevice = std::function<std::unique_ptr<ConsoleDevice>(StartOptions&)>;

// The run from its words to its exit status.
int RunEdition(const EditionStart& start, const MakeDevice& makeDevice);

}  // namespace whirligo
