// The display started on a pseudo-terminal of the test's own: the fork, the
// exec with an environment of the test's choosing, the wait for its end and
// the teardown that the tests' own terminals share (OwnTerminal,
// PacedTerminal).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace whirligo::e2e {

// The status of a child whose set-up in the child failed.
inline constexpr int kChildSetUpFailed = 77;

struct PtyChildOptions {
  std::vector<std::string> argv;         // the program (run by its path) and its arguments
  std::vector<std::string> environment;  // NAME=value, the whole environment
  int rows = 25;
  int columns = 80;
  bool noCoreDump = false;
  // Runs in the child before the program starts; when it returns false the
  // child ends with kChildSetUpFailed instead.
  std::function<bool()> setUp;
};

class PtyChild {
 public:
  explicit PtyChild(const PtyChildOptions& options);
  // A child still running is killed and waited for.
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  bool Started() const { return pid_ > 0; }
  // The terminal's side of the pty.
  int Master() const { return master_; }
  // Writes the bytes to the program's input, as far as the pty takes them.
  void Type(std::string_view bytes) const;
  void Signal(int signal) const;
  // Whether the program has ended (waited for here, without blocking); its
  // status, exit code or 128 + signal, then.
  bool Ended();
  int Status() const { return status_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
};

}  // namespace whirligo::e2e
