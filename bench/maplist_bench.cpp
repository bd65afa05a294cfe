// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's map list on a big map folder: 20,000 ".bsp" files among 2,000 others,
// listed by the file list against a raw directory scan plus sort of the same folder.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "ui/filelist.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / "tovik-bench-maps";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < 20000; ++i)
      std::ofstream(dir / ("map_" + std::to_string(i * 7919 % 20000) + ".bsp"));
    for (int i = 0; i < 2000; ++i) std::ofstream(dir / ("other_" + std::to_string(i) + ".txt"));
    return dir;
  }();
  return folder;
}

// The baseline: every name of the folder, read and sorted.
void RawScan(benchmark::State& state) {
  const fs::path folder = Folder();
  for (auto _ : state) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(RawScan)->Unit(benchmark::kMillisecond)->MinTime(1.0)->MeasureProcessCPUTime();

// The file list as the main window uses it: pointed at the folder, shown. The listing runs on
// a thread of its own, so the CPU time counted is the whole program's.
void FileList(benchmark::State& state) {
  const fs::path folder = Folder();
  tovik::ui::FileList list;
  list.setPattern("*.bsp");
  list.resize(105, 236);
  list.show();
  QApplication::processEvents();
  for (auto _ : state) {
    list.setPath(QString());
    list.setPath(QString::fromStdString(folder.string()));
    QApplication::processEvents();  // the view lays out and paints what it shows
    benchmark::DoNotOptimize(list.count());
  }
  if (list.count() != 20000) state.SkipWithError("wrong number of maps listed");
}
BENCHMARK(FileList)->Unit(benchmark::kMillisecond)->MinTime(1.0)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int result = tovik::bench::RunWithRatios(argc, argv, {{"FileList", "RawScan", 2.0}});
  fs::remove_all(Folder());
  return result;
}
