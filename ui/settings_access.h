// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' access to tovik.ini: each read goes to the file at the moment it is needed, and
// a failed write is shown to the player once per click.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/keys.h"

namespace tovik::ui {

// GetPPS of `key` on the settings file (beside the program, or the player's own copy when
// installed).
QString ReadSetting(const ini::Key& key);

// The settings writes of one click: collected in order, then written to the settings file in
// one replacement, all of them or none (its folder made, and an installed copy's shipped
// settings kept, by the first write). A failure shows one error message (error icon) naming
// the settings file and the reason in Spanish.
class SettingsWrites {
 public:
  SettingsWrites() = default;
  ~SettingsWrites();  // writes what is still collected
  SettingsWrites(const SettingsWrites&) = delete;
  SettingsWrites& operator=(const SettingsWrites&) = delete;

  // Adds a write of `key`; std::nullopt removes the key.
  void write(const ini::Key& key, const std::optional<QString>& value);
  // Writes what was collected now; false (after the message) when it could not be written.
  bool commit();

 private:
  struct Pending {
    std::string section;
    std::string name;
    std::optional<std::string> value;  // bytes, as the file holds them
  };
  std::vector<Pending> pending_;
};

}  // namespace tovik::ui
