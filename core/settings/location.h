// SPDX-License-Identifier: GPL-3.0-or-later
// Where tovik.ini lives. A portable copy keeps it beside the program; a copy that cannot write
// there, or one installed system-wide, keeps it in the player's own configuration folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/settings/settings.h"

namespace tovik {

struct SettingsLocation {
  // The settings file that reads and writes go to.
  std::filesystem::path file;
  // An installed copy's shipped tovik.ini (first use still to run), read while `file` does not
  // exist yet and copied into it by the first write. Empty for other copies.
  std::filesystem::path defaults;

  bool operator==(const SettingsLocation&) const = default;
};

// The tovik.ini shipped with an installed copy: <prefix>/share/tovik/tovik.ini for a program in
// <prefix>/bin (whatever the folder's name). Only a path; it may not exist.
std::filesystem::path ShippedSettings(const std::filesystem::path& programFolder);

// The choice, in this order:
//   1. programFolder/tovik.ini when that file exists (a portable copy, or a file put there);
//   2. an installed copy (its shipped tovik.ini exists): userFolder/tovik.ini, read from the
//      shipped file until the first write;
//   3. programFolder/tovik.ini when a file can be created in programFolder;
//   4. userFolder/tovik.ini; programFolder/tovik.ini when there is no userFolder.
SettingsLocation ChooseSettingsLocation(
    const std::filesystem::path& programFolder, const std::filesystem::path& userFolder,
    const std::function<bool(const std::filesystem::path&)>& canCreateIn);

// An environment variable as a path; std::nullopt when unset.
using Environment = std::function<std::optional<std::filesystem::path>(const char* name)>;

// The player's folder for Tovik's settings: $XDG_CONFIG_HOME/tovik, else $HOME/.config/tovik
// (a relative XDG_CONFIG_HOME is ignored); on Windows %APPDATA%\Tovik. Empty when the
// environment names none.
std::filesystem::path UserSettingsFolder(const Environment& environment);

// The process's own environment.
std::optional<std::filesystem::path> SystemEnvironment(const char* name);

// Whether a new file can be made in `folder`, asked of the system for this process (the
// permission bits alone say yes to the superuser even on a read-only disk). No file is left
// behind, whenever the process ends.
bool CanCreateFileIn(const std::filesystem::path& folder);

// The location of this copy's settings, chosen once per process. Tests that override the
// program folder get overrideFolder/tovik.ini and nothing else.
SettingsLocation LocateSettings();

// The file to read from `location`: its file, or its shipped defaults while the file does not
// exist yet.
std::filesystem::path SettingsFileToRead(const SettingsLocation& location);

// Creates the folder of `location.file` when it is missing.
Result<void> PrepareSettingsFolder(const SettingsLocation& location);

// The writes of one click, in one replacement of `location.file` (settings.h): its folder is
// made first and, for an installed copy, a file that does not exist yet starts from the
// shipped defaults, so that the first write keeps them.
Result<void> WriteSettings(const SettingsLocation& location, const std::vector<PPSWrite>& writes);

}  // namespace tovik
