// SPDX-License-Identifier: GPL-3.0-or-later
// Carries out a click's settings writes in order, in one replacement of the settings file (all
// of them or none); a failure shows one error message before the click goes on.
#pragma once

#include <vector>

#include "core/setup/wizard_settings.h"

namespace tovik::setup {

void WriteAll(const std::vector<SettingWrite>& writes);

}  // namespace tovik::setup
