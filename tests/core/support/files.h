// SPDX-License-Identifier: GPL-3.0-or-later
// Files and folders for the core's tests (standard C++ only, so they also run under Wine).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tovik::test {

// The file's bytes ("" when it cannot be read).
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's bytes; the folder must exist.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// An empty folder of the running test's own: base (the temp folder when empty) / (prefix + test
// name). One folder, also for parameterised tests, whose names hold a "/".
inline std::filesystem::path ScratchFolder(const std::string& prefix,
                                           std::filesystem::path base = {}) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/') c = '_';
  if (base.empty()) base = std::filesystem::temp_directory_path();
  const std::filesystem::path folder = base / (prefix + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace tovik::test
