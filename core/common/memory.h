// SPDX-License-Identifier: GPL-3.0-or-later
// Giving memory back to the system once a large piece of read-only program data is done with.
#pragma once

#include <cstddef>

namespace tovik {

// Drops the resident pages of read-only data that lives in the program file (they are read
// again from the file if ever touched). Whole pages inside [data, data + size) only.
void ReleaseResidentPages(const void* data, std::size_t size);

}  // namespace tovik
