// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program works in a temporary folder of its own, removed when it ends, so that a run
// leaves nothing behind in the system's temporary folder: not the folders of tests that die on
// purpose (death tests' children skip their TearDown), nor files whose names the toolkit cannot
// delete, nor what Qt or Wine make there by themselves.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tovik::test {

class PrivateTempFolder {
 public:
  // Makes the folder inside the current temporary folder and makes it the temporary folder of
  // this process and of every process it starts.
  PrivateTempFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    // A short name: tests put long paths into settings values read back through 99 characters.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      std::string name = "tovik-";
      for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
      if (std::filesystem::create_directory(base / name, ec) && !ec) path_ = base / name;
    }
    if (path_.empty()) return;
#ifdef _WIN32
    ::SetEnvironmentVariableW(L"TMP", path_.c_str());
    ::SetEnvironmentVariableW(L"TEMP", path_.c_str());
    _wputenv_s(L"TMP", path_.c_str());
    _wputenv_s(L"TEMP", path_.c_str());
#else
    ::setenv("TMPDIR", path_.c_str(), 1);
#endif
  }

  ~PrivateTempFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // Tests may leave read-only folders behind a failure: open them up before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
  }

  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace tovik::test
