// The system's own description of an error code, as UTF-8 (Windows only: POSIX code uses
// std::strerror).
#pragma once

#include <string>

namespace tovik {

std::string SystemErrorText(unsigned long code);

}  // namespace tovik
