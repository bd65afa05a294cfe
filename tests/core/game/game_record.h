// SPDX-License-Identifier: GPL-3.0-or-later
// What the recording stand-in for hl.exe (tests/core/windows/record_args.cpp) wrote about how
// it was started, read back by the game-start tests on Windows and under Wine.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace tovik::test {

struct GameRecord {
  std::string folder;                  // the game's working folder (a Windows path)
  std::string dwFlags;                 // STARTUPINFO.dwFlags
  std::string wShowWindow;             // STARTUPINFO.wShowWindow
  std::string commandLine;             // GetCommandLineW
  std::string opens;                   // per argument, "1" when the game could open it as a file
  std::vector<std::string> arguments;  // as the C runtime split them, without the program
};

inline std::optional<GameRecord> ParseGameRecord(const std::string& bytes) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t nul = bytes.find('\0'); nul != std::string::npos;
       nul = bytes.find('\0', start)) {
    fields.push_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  if (fields.size() < 5 || start != bytes.size()) return std::nullopt;
  return GameRecord{fields[0], fields[1], fields[2],
                    fields[3], fields[4], {fields.begin() + 5, fields.end()}};
}

// Waits up to `timeout` for record.txt in `folder`, takes it (removes the file) and returns it.
inline std::optional<GameRecord> TakeGameRecord(const std::filesystem::path& folder,
                                                std::chrono::seconds timeout) {
  const std::filesystem::path file = folder / "record.txt";
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      in.close();
      if (std::optional<GameRecord> record = ParseGameRecord(bytes)) {
        std::filesystem::remove(file, ec);
        return record;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

// One row of the record, for the test's output.
inline void PrintGameRecord(std::ostream& out, const std::string& start, const GameRecord& r) {
  out << "[record] " << start << ": dwFlags=" << r.dwFlags << " wShowWindow=" << r.wShowWindow
      << " folder=" << r.folder << " commandLine="
      << (r.commandLine.size() > 300 ? r.commandLine.substr(0, 300) + "..." : r.commandLine) << " ("
      << r.commandLine.size() << " bytes)\n";
}

}  // namespace tovik::test
