// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/steam_start.h"

#include <filesystem>

#include "core/common/codepage.h"

namespace tovik {

std::vector<std::string> SteamClientFor(
    const std::string& program, const setup::FinderInput& input,
    const std::function<std::string(const std::string&)>& findOnPath) {
  if (input.windows || input.home.empty() || program.empty()) return {};
  const setup::FileView& files = input.files ? *input.files : setup::RealFiles();
  const std::string folder = files.identity(PathToUtf8(PathFromUtf8(program).parent_path()));
  const std::string flatpakRoot = setup::JoinPath(input.home, setup::kSteamFlatpakRoot);
  for (const std::string& root : setup::SteamRoots(input.home)) {
    if (!files.isFolder(root)) continue;
    const std::string rootIdentity = files.identity(root);
    for (const std::string& library : setup::SteamLibraries(root, files)) {
      // Only the library that holds the game is looked at: another one may sit on a disk that
      // is gone, and the start must not wait for it. Steam lists its libraries by real paths.
      const std::string base =
          library == root ? rootIdentity : PathToUtf8(PathFromUtf8(library).lexically_normal());
      const std::string common = setup::JoinPath(setup::JoinPath(base, "steamapps"), "common");
      if (!folder.starts_with(common)) continue;
      const std::optional<std::string> game = setup::HalfLifeInLibrary(library, files);
      if (!game || files.identity(*game) != folder) continue;
      if (root == flatpakRoot) {
        const std::string flatpak = findOnPath("flatpak");
        if (flatpak.empty()) return {};
        return {flatpak, "run", "com.valvesoftware.Steam"};
      }
      const std::string steam = findOnPath("steam");
      if (steam.empty()) return {};
      return {steam};
    }
  }
  return {};
}

}  // namespace tovik
