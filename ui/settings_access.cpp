#include "ui/settings_access.h"

#include <string>

#include "core/settings/codepage.h"
#include "core/settings/location.h"
#include "settings/settings.h"
#include "ui/failure_text.h"
#include "ui/file_names.h"
#include "ui/msgbox.h"

namespace tovik::ui {

QString ReadSetting(const ini::Key& key) {
  // Values are kept as their bytes: a folder named in Latin-1 must come back as that folder.
  return TextFromBytes(ini::Read(key, SettingsPath()));
}

SettingsWrites::~SettingsWrites() {
  report();
}

bool SettingsWrites::write(const ini::Key& key, const std::optional<QString>& value) {
  const SettingsLocation location = LocateSettings();
  file_ = location.file;
  if (const Result<void> prepared = PrepareSettingsFile(location); !prepared) {
    if (reason_.isEmpty()) reason_ = FailureReason(prepared.error());
    return false;
  }
  const std::optional<std::string> bytes =
      value ? std::optional<std::string>(BytesFromText(*value)) : std::nullopt;
  const Result<void> written = ini::Write(
      key, bytes ? std::optional<std::string_view>(*bytes) : std::nullopt, location.file);
  if (!written && reason_.isEmpty()) reason_ = FailureReason(written.error());
  return written.ok();
}

void SettingsWrites::report() {
  if (reason_.isEmpty() || reported_) return;
  reported_ = true;
  MsgBox(QStringLiteral("No se pudo guardar la configuración en el archivo:\n%1\n\n%2")
             .arg(QString::fromStdString(PathToUtf8(file_)), reason_),
         vbCritical, QStringLiteral("Error al guardar la configuración"));
}

}  // namespace tovik::ui
