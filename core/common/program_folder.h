// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that holds the program: where Tovik looks for its settings beside itself and for
// its Wine starter.
#pragma once

#include <filesystem>
#include <optional>

namespace tovik {

// The folder of the running program as the system reports it.
std::filesystem::path ExecutableFolder();

// The folder that holds the program: ExecutableFolder(), or the folder tests put in its place.
std::filesystem::path ProgramFolder();

// The folder tests put in place of the program's own; std::nullopt when none.
std::optional<std::filesystem::path> ProgramFolderOverride();

// Tests run windows against a program folder (and so a settings file) of their own.
void OverrideProgramFolder(std::optional<std::filesystem::path> folder);

}  // namespace tovik
