// The real game start: a small script stands in for hl.exe and records what it received.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/game/process.h"

namespace {

namespace fs = std::filesystem;

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / "tovik process test";
    fs::remove_all(root_);
    game_ = root_ / "Half Life";
    fs::create_directories(game_);
    record_ = root_ / "record.txt";
    oldCwd_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }

  // A fake game that writes its working folder and then one argument per line.
  fs::path makeGame(const std::string& name, bool executable = true) {
    const fs::path path = game_ / name;
    std::ofstream(path)
        << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
        << record_.string() << ".tmp'\nmv '" << record_.string() << ".tmp' '" << record_.string()
        << "'\n";
    fs::permissions(
        path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path;
  }

  std::vector<std::string> waitForRecord() {
    for (int i = 0; i < 500 && !fs::exists(record_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path root_, game_, record_, oldCwd_;
};

TEST_F(ProcessTest, StartsProgramWithBlanksInItsPathWithSplitArguments) {
  const fs::path hl = makeGame("hl.exe");
  const auto result = tovik::StartDetached(
      hl.string() + " -console +connect 127.0.0.1:27015 +name \"Gordon F\" a\\\"b",
      tovik::WindowStyle::MaximizedFocus);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.program, hl.string());
  EXPECT_EQ(waitForRecord(),
            (std::vector<std::string>{oldCwd_.string(), "-console", "+connect", "127.0.0.1:27015",
                                      "+name", "Gordon F", "a\"b"}));
}

TEST_F(ProcessTest, BareNameStartsFromTheChangedFolder) {
  makeGame("hl.exe");
  ASSERT_TRUE(tovik::ChangeDirectory(game_.string()).ok);
  const auto result = tovik::StartDetached("hl.exe +deathmatch 1 +map crossfire -console",
                                           tovik::WindowStyle::MaximizedFocus);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(waitForRecord(), (std::vector<std::string>{game_.string(), "+deathmatch", "1", "+map",
                                                       "crossfire", "-console"}));
}

TEST_F(ProcessTest, NoShellRunsTypedText) {
  const fs::path hl = makeGame("hl.exe");
  const fs::path marker = root_ / "pwned";
  const auto result = tovik::StartDetached(
      hl.string() + " +map x; touch '" + marker.string() + "' $(touch " + marker.string() + ")",
      tovik::WindowStyle::MaximizedFocus);
  ASSERT_TRUE(result.ok) << result.error;
  const auto args = waitForRecord();
  ASSERT_GE(args.size(), 3u);
  EXPECT_EQ(args[2], "x;");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ProcessTest, ReportsWhatCannotStart) {
  EXPECT_FALSE(tovik::ChangeDirectory((root_ / "missing").string()).ok);
  EXPECT_FALSE(tovik::ChangeDirectory("").ok);

  auto missing = tovik::StartDetached((game_ / "hl.exe").string() + " -console",
                                      tovik::WindowStyle::MaximizedFocus);
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.empty());

  auto folder = tovik::StartDetached(game_.string(), tovik::WindowStyle::MaximizedFocus);
  EXPECT_FALSE(folder.ok);

  auto error = tovik::StartDetached("error -console", tovik::WindowStyle::MaximizedFocus);
  EXPECT_FALSE(error.ok);
  EXPECT_EQ(error.program, "error");

  const fs::path notExecutable = makeGame("game.sh", false);
  auto denied = tovik::StartDetached(notExecutable.string(), tovik::WindowStyle::MaximizedFocus);
  EXPECT_FALSE(denied.ok);
  EXPECT_FALSE(denied.error.empty());
}

TEST_F(ProcessTest, WindowsProgramNeedsWine) {
  const fs::path exe = makeGame("hl.exe", false);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (root_ / "empty").c_str(), 1);
  const auto result = tovik::StartDetached(exe.string(), tovik::WindowStyle::MaximizedFocus);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("wine"), std::string::npos);

  // With a "wine" on the PATH the .exe goes to it, followed by the arguments.
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "wine")
      << "#!/bin/sh\n{ echo wine; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
      << record_.string() << ".tmp'\n/bin/mv '" << record_.string() << ".tmp' '" << record_.string()
      << "'\n";
  fs::permissions(bin / "wine", fs::perms::owner_all);
  setenv("PATH", bin.c_str(), 1);
  const auto viaWine = tovik::StartDetached(exe.string() + " -dev", tovik::WindowStyle::Normal);
  setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(viaWine.ok) << viaWine.error;
  EXPECT_EQ(waitForRecord(), (std::vector<std::string>{"wine", exe.string(), "-dev"}));
}

}  // namespace
