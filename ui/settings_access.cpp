// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_access.h"

#include <string>

#include "core/common/codepage.h"
#include "core/settings/location.h"
#include "core/settings/settings.h"
#include "ui/failure_text.h"
#include "ui/file_names.h"
#include "ui/msgbox.h"

namespace tovik::ui {

// Each call reads the file anew, so the value reflects any write committed before it.
QString ReadSetting(const ini::Key& key) {
  // Values are kept as their bytes: a folder named in Latin-1 must come back as that folder.
  return TextFromBytes(ini::Read(key, SettingsPath()));
}

SettingsWrites::~SettingsWrites() {
  // A write that fails here still shows its message, but the false result is dropped.
  commit();
}

void SettingsWrites::write(const ini::Key& key, const std::optional<QString>& value) {
  // Writes are kept in call order, and two writes of one key are both kept. A std::nullopt value
  // is stored as a removal.
  pending_.push_back({std::string(key.section), std::string(key.name),
                      value ? std::optional<std::string>(BytesFromText(*value)) : std::nullopt});
}

bool SettingsWrites::commit() {
  // With nothing collected, the settings file is not located or touched.
  if (pending_.empty()) return true;
  std::vector<PPSWrite> writes;
  writes.reserve(pending_.size());
  // The views point into pending_, which is why pending_ is cleared only after WriteSettings
  // returns.
  for (const Pending& p : pending_)
    writes.push_back(
        {p.section, p.name, p.value ? std::optional<std::string_view>(*p.value) : std::nullopt});
  const SettingsLocation location = LocateSettings();
  const Result<void> written = WriteSettings(location, writes);
  // The batch is dropped even when writing failed, so the destructor does not retry it and show
  // the message a second time.
  pending_.clear();
  if (written) return true;
  MsgBox(
      QStringLiteral("No se pudo guardar la configuración en el archivo:\n%1\n\n%2")
          .arg(QString::fromStdString(PathToUtf8(location.file)), FailureReason(written.error())),
      vbCritical, QStringLiteral("Error al guardar la configuración"));
  return false;
}

}  // namespace tovik::ui
