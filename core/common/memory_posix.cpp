// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "core/common/memory.h"

namespace tovik {

void ReleaseResidentPages(const void* data, std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // The start rounds up and the end rounds down to page boundaries. With 4096-byte pages, 0x1010
  // plus 0x3000 bytes releases just 0x2000 to 0x4000; a range holding no whole page is left alone.
  const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
  const std::uintptr_t end = (start + size) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace tovik
