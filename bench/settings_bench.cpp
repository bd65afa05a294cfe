// SPDX-License-Identifier: GPL-3.0-or-later
// GetPPS reads the file at every call (nothing is cached), against a plain read of the same
// file: on the installed-state file and on a file of 500 keys (the key read is the last one).
// And how WritePPS's removal of a key grows with the copies of that key.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/ratio_reporter.h"
#include "core/settings/settings.h"

namespace {

namespace fs = std::filesystem;

fs::path Write(const std::string& name, const std::string& bytes) {
  const fs::path path = fs::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

const fs::path& Installed() {
  static const fs::path path = Write("tovik-bench-installed.ini", "[MISC]\r\nfirstuse=yes\r\n");
  return path;
}

const fs::path& Big() {
  static const fs::path path = [] {
    std::string text = "[GAMEDIR]\r\n";
    for (int i = 0; i < 250; ++i)
      text += "key" + std::to_string(i) + "=C:\\Juegos\\Half-Life\\valve\\maps\\" +
              std::to_string(i) + "\r\n";
    text += "[MISC]\r\n";
    for (int i = 0; i < 249; ++i) text += "other" + std::to_string(i) + " = value\r\n";
    text += "firstuse=no\r\n";
    return Write("tovik-bench-500.ini", text);
  }();
  return path;
}

// The baseline: open the file and read all of it.
void PlainRead(benchmark::State& state, const fs::path& path) {
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    benchmark::DoNotOptimize(text.str().size());
  }
}

void Read(benchmark::State& state, const fs::path& path) {
  for (auto _ : state) {
    std::string value = GetPPS("MISC", "firstuse", "error", 100, path);
    benchmark::DoNotOptimize(value.data());
  }
}

void PlainReadInstalled(benchmark::State& state) {
  PlainRead(state, Installed());
}
void GetPPSInstalled(benchmark::State& state) {
  Read(state, Installed());
}
void PlainRead500Keys(benchmark::State& state) {
  PlainRead(state, Big());
}
void GetPPS500Keys(benchmark::State& state) {
  Read(state, Big());
}
// Removing a key that stands state.range(0) times in its section: one pass over the file, so
// the time grows with the file's size and not with its square. In memory where there is
// /dev/shm, so that the disk's flush does not hide the work.
void RemoveDuplicateKeys(benchmark::State& state) {
  const fs::path folder =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path path = folder / "tovik-bench-duplicates.ini";
  std::string text = "[MISC]\r\n";
  for (std::int64_t i = 0; i < state.range(0); ++i) text += "user=Gordon\r\ntfc=true\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    state.ResumeTiming();
    benchmark::DoNotOptimize(WritePPS("MISC", "user", std::nullopt, path).ok());
  }
  state.SetComplexityN(state.range(0));
  fs::remove(path);
}

BENCHMARK(PlainReadInstalled)->MinTime(0.5);
BENCHMARK(GetPPSInstalled)->MinTime(0.5);
BENCHMARK(PlainRead500Keys)->MinTime(0.5);
BENCHMARK(GetPPS500Keys)->MinTime(0.5);
BENCHMARK(RemoveDuplicateKeys)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  if (GetPPS("MISC", "firstuse", "error", 100, Big()) != "no") return 2;
  const int result = tovik::bench::RunWithRatios(
      argc, argv,
      {{"GetPPSInstalled", "PlainReadInstalled", 1.5}, {"GetPPS500Keys", "PlainRead500Keys", 1.5}});
  fs::remove(Installed());
  fs::remove(Big());
  return result;
}
