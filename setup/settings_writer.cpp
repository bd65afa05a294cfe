// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/settings_writer.h"

#include "ui/file_names.h"
#include "ui/settings_access.h"

namespace tovik::setup {

// Each write goes to `out` in the order given; a present value is turned from bytes into text, and
// an absent one stays std::nullopt.
void WriteAll(const std::vector<SettingWrite>& writes) {
  ui::SettingsWrites out;
  for (const SettingWrite& w : writes) {
    std::optional<QString> value;
    if (w.value) value = ui::TextFromBytes(*w.value);
    out.write(w.key, value);
  }
  // Commit runs once, after the last write has been handed over.
  out.commit();
}

}  // namespace tovik::setup
