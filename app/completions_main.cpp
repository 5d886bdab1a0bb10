// Writes the shells' completions of whirligo (app/shell_completions.h) into
// a folder, as the build does:
//
//   whirligo_completions FOLDER
//       FOLDER/whirligo.bash, FOLDER/_whirligo (zsh), FOLDER/whirligo.fish
#include <cstdio>
#include <fstream>
#include <string>

#include "app/shell_completions.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "whirligo_completions: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: whirligo_completions FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = WriteFile(folder + "/whirligo.bash", whirligo::BashCompletion()) &&
                       WriteFile(folder + "/_whirligo", whirligo::ZshCompletion()) &&
                       WriteFile(folder + "/whirligo.fish", whirligo::FishCompletion());
  return written ? 0 : 1;
}
