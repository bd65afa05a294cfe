// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines of the server tools: both begin with the game executable's full path as
// the settings hold it (unquoted, blanks and all) and add the typed values as they stand.
#pragma once

#include <string>

namespace tovik::server {

// "Salvar y lanzar": a deathmatch listen server on the first map, e.g.
// C:\Juegos\Half-Life\hl.exe +deathmatch 1 -console +map crossfire
std::string DeathmatchCommand(const std::string& program, const std::string& map);

// "Lanzar" of the connect utility, e.g. C:\Juegos\Half-Life\hl.exe -console +connect 10.0.0.5:27015
std::string ConnectCommand(const std::string& program, const std::string& address,
                           const std::string& port);

}  // namespace tovik::server
