// GetPPS reads the file at every call (nothing is cached), against a plain read of the same
// file: on the installed-state file and on a file of 500 keys (the key read is the last one).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/ratio_reporter.h"
#include "settings/settings.h"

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
BENCHMARK(PlainReadInstalled)->MinTime(0.5);
BENCHMARK(GetPPSInstalled)->MinTime(0.5);
BENCHMARK(PlainRead500Keys)->MinTime(0.5);
BENCHMARK(GetPPS500Keys)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  if (GetPPS("MISC", "firstuse", "error", 100, Big()) != "no") return 2;
  const int result = tovik::bench::RunWithRatios(
      argc, argv,
      {{"GetPPSInstalled", "PlainReadInstalled", 3.0}, {"GetPPS500Keys", "PlainRead500Keys", 3.0}});
  fs::remove(Installed());
  fs::remove(Big());
  return result;
}
