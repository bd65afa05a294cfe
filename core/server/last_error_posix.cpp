/*
 * Builds the failed call's code from errno, using EIO when errno is zero.
 */
#include <cerrno>

#include "core/server/last_error.h"

namespace tovik::server::detail {

std::error_code LastSystemError() {
  return std::error_code(errno ? errno : EIO, std::generic_category());
}

}  // namespace tovik::server::detail
