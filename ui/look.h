// SPDX-License-Identifier: GPL-3.0-or-later
// The look shared by every window: controls are placed at fixed design positions, so the
// font is the small dialog font those positions were made for.
#pragma once

#include <QString>

namespace tovik::ui {

// The style and font of every window.
void ApplyLook();

// Makes Spanish (Spain) the default locale and installs Qt's Spanish translation of its own
// texts (file dialog, context menus, standard buttons) from Qt's translation folder; false when
// the translation is not installed.
bool InstallQtSpanish();

// Makes Spanish the default locale now and installs Qt's Spanish texts the first time Qt is
// about to show a context menu (the file dialog installs them itself): most runs never need
// them, and they are not loaded then.
void InstallQtSpanishOnDemand();

}  // namespace tovik::ui
