#include "pty_child.h"

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace whirligo::e2e {

PtyChild::PtyChild(const PtyChildOptions& options) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // Everything the child needs is made before the fork.
  std::vector<std::string> argv = options.argv;
  std::vector<std::string> environment = options.environment;
  std::vector<char*> args;
  for (std::string& argument : argv) args.push_back(argument.data());
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& setting : environment) envp.push_back(setting.data());
  envp.push_back(nullptr);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    if (options.noCoreDump) {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
    }
    if (options.setUp && !options.setUp()) _exit(kChildSetUpFailed);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
}

PtyChild::~PtyChild() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtyChild::Type(std::string_view bytes) const {
  [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
}

void PtyChild::Signal(int signal) const { kill(pid_, signal); }

bool PtyChild::Ended() {
  if (status_ >= 0) return true;
  int status = 0;
  if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return false;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

}  // namespace whirligo::e2e
