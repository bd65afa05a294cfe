// SPDX-License-Identifier: GPL-3.0-or-later
// Windows system error codes (GetLastError) as std::error_code, on every platform: the settings
// file and the game start on Windows report them, and so does Tovik's Wine starter on Linux. The
// common codes compare equal to their std::errc conditions, so one Spanish wording serves both
// systems.
#pragma once

#include <system_error>

namespace tovik {

const std::error_category& WindowsCategory();

inline std::error_code WindowsError(unsigned long code) {
  return {static_cast<int>(code), WindowsCategory()};
}

}  // namespace tovik
