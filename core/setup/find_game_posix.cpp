// SPDX-License-Identifier: GPL-3.0-or-later
// The finder's input on a POSIX system: $HOME (else the password database) and the environment.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "core/setup/find_game.h"

extern char** environ;

namespace tovik::setup {

FinderInput SystemFinderInput() {
  FinderInput input;
  if (const char* home = std::getenv("HOME"); home && *home) {
    input.home = home;
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
    input.home = user->pw_dir;
  }
  for (char** entry = environ; entry && *entry; ++entry) input.environment.emplace_back(*entry);
  return input;
}

}  // namespace tovik::setup
