// The windows' access to tovik.ini: each read goes to the file at the moment it is needed, and
// a failed write is shown to the player once per click.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "core/settings/keys.h"

namespace tovik::ui {

// GetPPS of `key` on the settings file (beside the program, or the player's own copy when
// installed).
QString ReadSetting(const ini::Key& key);

// Collects the settings writes of one click; a failure shows one error message (error icon)
// naming the settings file and the reason in Spanish, however many writes failed.
class SettingsWrites {
 public:
  SettingsWrites() = default;
  ~SettingsWrites();
  SettingsWrites(const SettingsWrites&) = delete;
  SettingsWrites& operator=(const SettingsWrites&) = delete;

  // WritePPS on the settings file, its folder made (and an installed copy's shipped settings
  // copied in) by the first write; std::nullopt removes the key.
  bool write(const ini::Key& key, const std::optional<QString>& value);
  // Shows the message now if a write failed (otherwise when the object goes away).
  void report();
  bool failed() const { return !reason_.isEmpty(); }

 private:
  QString reason_;
  std::filesystem::path file_;
  bool reported_ = false;
};

}  // namespace tovik::ui
