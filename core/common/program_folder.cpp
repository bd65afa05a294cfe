// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/program_folder.h"

#include <utility>

namespace tovik {
namespace {

// A function-local static holds one override, shared by every caller and made on first use.
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::filesystem::path ProgramFolder() {
  // A set override wins even when it holds an empty path; only std::nullopt falls back to the
  // executable's folder.
  if (Override()) return *Override();
  return ExecutableFolder();
}

std::optional<std::filesystem::path> ProgramFolderOverride() {
  return Override();
}

void OverrideProgramFolder(std::optional<std::filesystem::path> folder) {
  Override() = std::move(folder);
}

}  // namespace tovik
