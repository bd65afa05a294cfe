// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <system_error>

#include "core/common/program_folder.h"

namespace tovik {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  // Where /proc/self/exe cannot be read, the working folder stands in; if that fails too, the path
  // is empty.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

}  // namespace tovik
