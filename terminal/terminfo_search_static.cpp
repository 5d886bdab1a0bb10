// The search of the binary that needs no shared library, whose ncurses was
// built for one distribution's folders: see terminal/terminfo_search.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "terminal/builtin_terminfo.h"
#include "terminal/terminfo_search.h"

// Last: the terminal description's header defines macros for capability
// names that would clash with ordinary identifiers.
#include <curses.h>
#include <term.h>

namespace whirligo {

namespace {

// The folders that hold the terminfo database on Debian and Ubuntu
// (/lib/terminfo, /usr/share/terminfo, /etc/terminfo), Fedora, Arch,
// openSUSE (/usr/share/terminfo), Alpine (/etc/terminfo and
// /usr/share/terminfo) and others (/usr/lib/terminfo).
constexpr const char* kUsualFolders = "/etc/terminfo:/lib/terminfo:/usr/share/terminfo:/usr/lib/terminfo";

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The built-in xterm-256color, loaded from a folder of its own made for the
// moment (TERMINFO names it while ncurses reads the entry) and removed at
// once.
bool LoadBuiltIn(int fd, int* error) {
  const char* temporary = std::getenv("TMPDIR");
  std::string folder =
      std::string(temporary != nullptr && *temporary == '/' ? temporary : "/tmp") + "/whirligo-terminfo-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return false;
  const std::string letter = folder + "/x";
  const std::string entry = letter + "/xterm-256color";
  bool written = false;
  if (mkdir(letter.c_str(), 0700) == 0) {
    const int file = open(entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file >= 0) {
      written = WriteAll(file, kBuiltinXterm256color, kBuiltinXterm256colorSize);
      written = close(file) == 0 && written;
    }
  }
  bool loaded = false;
  if (written) {
    const char* before = std::getenv("TERMINFO");
    const std::string kept = before != nullptr ? before : "";
    setenv("TERMINFO", folder.c_str(), 1);
    loaded = setupterm(const_cast<char*>("xterm-256color"), fd, error) == OK;
    if (before != nullptr) {
      setenv("TERMINFO", kept.c_str(), 1);
    } else {
      unsetenv("TERMINFO");
    }
  }
  unlink(entry.c_str());
  rmdir(letter.c_str());
  rmdir(folder.c_str());
  return loaded;
}

}  // namespace

bool LoadTerminalDescription(int fd, int* error) {
  // ncurses looks in TERMINFO, ~/.terminfo and TERMINFO_DIRS first either
  // way; where TERMINFO_DIRS is not set, it names the usual folders in
  // place of those ncurses was built with.
  setenv("TERMINFO_DIRS", kUsualFolders, 0);
  if (setupterm(nullptr, fd, error) == OK) return true;
  if (*error == 1) return false;  // a hardcopy terminal: nothing to fall back on
  return LoadBuiltIn(fd, error);
}

}  // namespace whirligo
