// The floor of what a display of 30 frames a second can cost: a loop that
// only waits in poll() on its input with a 33 ms timeout and then writes one
// frame of 180 bytes (a clock line and a few changed cells), and nothing
// else. bench/frame_cost.sh measures the display beside it.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

volatile std::sig_atomic_t gStop = 0;

void Stop(int) { gStop = 1; }

}  // namespace

int main() {
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::signal(SIGHUP, Stop);
  // The cursor to row 1, column 60, then 173 bytes of text.
  const std::string frame = "\x1b[1;60H" + std::string(173, '*');
  while (gStop == 0) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 33) > 0) {
      char bytes[64];
      if (read(STDIN_FILENO, bytes, sizeof bytes) <= 0) break;
    }
    if (write(STDOUT_FILENO, frame.data(), frame.size()) < 0) break;
  }
  return 0;
}
