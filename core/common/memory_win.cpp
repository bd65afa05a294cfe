// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/memory.h"

namespace tovik {

// Windows trims the working set of an idle program by itself.
void ReleaseResidentPages(const void*, std::size_t) {}

}  // namespace tovik
