// The code of the system call that failed last on this thread, for reporting a failed write.
#pragma once

#include <system_error>

namespace tovik::server::detail {

// errno on POSIX systems, GetLastError() on Windows; a generic I/O error when none is set.
std::error_code LastSystemError();

}  // namespace tovik::server::detail
