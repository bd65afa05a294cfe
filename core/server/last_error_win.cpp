/*
 * Wraps GetLastError() as a system_category code, using ERROR_WRITE_FAULT when no code is set.
 */
#include <windows.h>

#include "core/server/last_error.h"

namespace tovik::server::detail {

std::error_code LastSystemError() {
  const DWORD code = GetLastError();
  return std::error_code(code ? static_cast<int>(code) : ERROR_WRITE_FAULT, std::system_category());
}

}  // namespace tovik::server::detail
