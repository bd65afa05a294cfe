// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/server/server_commands.h"

namespace tovik::server {

// A program "hl.exe" and map "crossfire" give "hl.exe +deathmatch 1 -console +map crossfire".
std::string DeathmatchCommand(const std::string& program, const std::string& map) {
  return program + " +deathmatch 1 -console +map " + map;
}

std::string ConnectCommand(const std::string& program, const std::string& address,
                           const std::string& port) {
  // Address and port are joined by ":" as typed.
  return program + " -console" + " +connect " + address + ":" + port;
}

}  // namespace tovik::server
