// SPDX-License-Identifier: GPL-3.0-or-later
// tovik.ini: the one settings file, beside the program.
//
// GetPPS and WritePPS read and write single keys of a private-profile (INI) file the way the
// Windows private-profile API does, so that files written by Tovik anywhere read the same.
// Strings are UTF-8; the file holds the system's 8-bit code page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"

// Reads key `cle` of section `cat` from `file`. A missing file, section or key gives `def`
// (trailing blanks dropped), and so does a file that cannot be read (not a regular file, too
// large); the value is cut to `max` - 1 characters (never inside one), and leading blanks of
// the result are dropped. Nothing is cached: every call reads the file.
std::string GetPPS(std::string_view cat, std::string_view cle, std::string_view def,
                   std::int32_t max, const std::filesystem::path& file);

// Stores `value` under `cat`/`cle` in `file`; std::nullopt removes the key. Creates the file,
// section and key as needed, replaces a value in place and keeps every other byte of the file
// (a UTF-16 file stays UTF-16). The file is replaced atomically. On failure the old file is
// untouched and the Error tells why: Fault::InvalidName for a section or key name that would
// not read back, Fault::ControlChar for a value with a line break or NUL, Fault::NotUnicode
// for bytes that are no UTF-8 going into a UTF-16 file, or the system's reason (a read-only
// file, a file past the size Tovik reads, not a regular file, busy with another write...).
tovik::Result<void> WritePPS(std::string_view cat, std::string_view cle,
                             std::optional<std::string_view> value,
                             const std::filesystem::path& file);

// One key of a write of several; std::nullopt removes the key.
struct PPSWrite {
  std::string_view cat;
  std::string_view cle;
  std::optional<std::string_view> value;
};

// Stores `writes` in order, each as WritePPS stores it, in one replacement of the file: all of
// them or none, and the file comes out as the same WritePPS calls one by one would leave it.
// A file that does not exist yet starts from the contents of `startFrom` when that is given
// and exists (an installed copy's shipped settings).
tovik::Result<void> WritePPS(const std::vector<PPSWrite>& writes, const std::filesystem::path& file,
                             const std::filesystem::path& startFrom = {});

namespace tovik {

// The settings file to read: tovik.ini beside the program, or the player's own copy for an
// installed program (core/settings/location.h, where the place is decided once per process),
// or its shipped settings while that copy does not exist yet.
std::filesystem::path SettingsPath();

}  // namespace tovik
