// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of tovik.ini, each declared once with its section, its default and the buffer length
// its readers pass. Every read and write of the settings file names its key from here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings.h"

namespace tovik::ini {

// One key of the settings file and how it is read: GetPPS(section, name, def, max).
struct Key {
  std::string_view section;
  std::string_view name;
  std::string_view def = "error";
  std::int32_t max = 100;

  // The same key read with another default and buffer length.
  constexpr Key ReadAs(std::string_view otherDef, std::int32_t otherMax) const {
    return {section, name, otherDef, otherMax};
  }
};

inline constexpr std::string_view kGamedir = "GAMEDIR";
inline constexpr std::string_view kMisc = "MISC";

inline constexpr Key kProgram{kGamedir, "program"};  // the game executable's full path
inline constexpr Key kMaps{kGamedir, "maps"};        // the Half-Life map folder
inline constexpr Key kTfcmaps{kGamedir, "tfcmaps"};  // the TFC map folder
inline constexpr Key kValve{kGamedir, "valve"};      // the game-data folder, trailing separator
inline constexpr Key kTfcdir{kGamedir, "tfcdir"};    // the TFC folder; removed without TFC
inline constexpr Key kDds{kGamedir, "dds"};          // the game folder, trailing separator
inline constexpr Key kTfc{kMisc, "tfc"};             // "true" or "false": TFC installed
inline constexpr Key kFirstuse{kMisc, "firstuse"};   // "yes" while the wizard is still to run
inline constexpr Key kUser{kMisc, "user"};           // the player's nick
inline constexpr Key kCompany{kMisc, "company"};     // the player's clan

// The server configurator reads the executable and the folder of tovik.cfg with "error!" and
// twice the buffer; the message after saving names that folder read with "error!" and 100.
inline constexpr Key kServerProgram = kProgram.ReadAs("error!", 200);
inline constexpr Key kServerValve = kValve.ReadAs("error!", 200);
inline constexpr Key kSavedValve = kValve.ReadAs("error!", 100);

// GetPPS and WritePPS of one key.
inline std::string Read(const Key& key, const std::filesystem::path& file) {
  return GetPPS(key.section, key.name, key.def, key.max, file);
}
inline Result<void> Write(const Key& key, std::optional<std::string_view> value,
                          const std::filesystem::path& file) {
  return WritePPS(key.section, key.name, value, file);
}

}  // namespace tovik::ini
