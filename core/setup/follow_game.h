// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration window following a changed game: when its "Ok" saves another game program,
// the folders the wizard derives from the paths (valve, dds, and tfcdir while TFC is ticked)
// are derived again, so that the server script goes into the new game's valve folder.
#pragma once

#include <string>
#include <vector>

#include "core/setup/wizard_settings.h"

namespace tovik::setup {

// What "Ok" writes: the four keys of ConfigWrites and, when `entry.program` differs from
// `loadedProgram` (what the settings held when the window loaded) and names a game (not empty,
// not "error"), the derived keys after them.
std::vector<SettingWrite> ConfigOkWrites(const PathsEntry& entry, const std::string& loadedProgram);

}  // namespace tovik::setup
