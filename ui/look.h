// The look shared by every window: controls are placed at fixed design positions, so the
// font is the small dialog font those positions were made for.
#pragma once

namespace tovik::ui {

void ApplyLook();

}  // namespace tovik::ui
