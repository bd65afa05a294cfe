// SPDX-License-Identifier: GPL-3.0-or-later
// Running part of a test as a user without the administrator's way past file permissions.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace tovik::test {

// Drops every capability of this process, so that the administrator too meets the permissions of
// files and folders (as their owner, uid 0), the way an ordinary user always does. Nothing to do
// for an ordinary user. False when the system refused.
inline bool DropAdministratorRights() {
  if (::geteuid() != 0) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Runs `work` in a child process without the administrator's rights and returns its exit status
// (99 when the rights could not be dropped, 98 when the child did not end normally).
inline int AsOrdinaryUser(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(DropAdministratorRights() ? work() : 99);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// True when every folder from the root down to `folder` lets other users through, so that a
// process of another user can reach it (a private temporary folder, mode 0700, does not).
inline bool ReachableByOtherUsers(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::path p = std::filesystem::absolute(folder, ec);; p = p.parent_path()) {
    const auto perms = std::filesystem::status(p, ec).permissions();
    if (ec || (perms & std::filesystem::perms::others_exec) == std::filesystem::perms::none)
      return false;
    if (p == p.parent_path()) return true;
  }
}

}  // namespace tovik::test
