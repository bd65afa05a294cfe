// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/setup/follow_game.h"

namespace tovik::setup {

std::vector<SettingWrite> ConfigOkWrites(const PathsEntry& entry,
                                         const std::string& loadedProgram) {
  std::vector<SettingWrite> writes = ConfigWrites(entry);
  // An emptied box, or one still saying "error", names no game to follow.
  if (entry.program == loadedProgram || entry.program.empty() || entry.program == "error")
    return writes;
  // The same cuts as the wizard's last page, from what is being saved.
  StoredPaths stored;
  stored.maps = entry.maps;
  stored.tfc = entry.tfc ? "true" : "false";
  if (entry.tfc) stored.tfcmaps = entry.tfcmaps;
  stored.program = entry.program;
  for (SettingWrite& write : CompletionWrites(stored)) {
    if (write.key.name == ini::kFirstuse.name) continue;
    if (write.key.name == ini::kTfcdir.name && !entry.tfc) continue;  // left as it is
    writes.push_back(std::move(write));
  }
  return writes;
}

}  // namespace tovik::setup
