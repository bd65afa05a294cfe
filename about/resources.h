// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the About box and the credits window, compiled into the program.
#pragma once

namespace tovik::about {

// Registers the pictures (once; later calls do nothing).
void InitResources();

}  // namespace tovik::about
