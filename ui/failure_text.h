// SPDX-License-Identifier: GPL-3.0-or-later
// Spanish words for the core's failures: every message box that reports an Error takes its
// reason from here.
#pragma once

#include <QString>

#include "core/common/result.h"

namespace tovik::ui {

// The reason of `error` as a short Spanish phrase ("no existe", "no tienes permiso"...). A
// system failure without Spanish words of its own is named by its number.
QString FailureReason(const Error& error);

}  // namespace tovik::ui
