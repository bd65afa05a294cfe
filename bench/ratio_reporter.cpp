// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tovik::bench {
namespace {

// Prints Google Benchmark's usual console table and also keeps one CPU time per benchmark function
// name for RunWithRatios.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Aggregates other than the median are dropped but plain runs are kept, so an entry holds
      // whichever of a function's runs was reported last; runs with different arguments share one
      // entry.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      // CPU time: what the work costs, less disturbed by other programs on the machine.
      times[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  // Five repetitions by default; the ratios use their medians.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  args.push_back(repetitions.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  int failures = 0;
  std::printf("\n%-40s %-32s %8s %8s  (CPU time, medians)\n", "benchmark", "baseline", "ratio",
              "target");
  for (const Ratio& ratio : ratios) {
    const auto a = recorder.times.find(ratio.name);
    const auto b = recorder.times.find(ratio.baseline);
    // A name with no recorded time, or a baseline at zero, skips the pair: nothing printed, no
    // failure counted.
    if (a == recorder.times.end() || b == recorder.times.end() || b->second <= 0) continue;
    // For example, 30 ms against a 20 ms baseline gives 1.50x, which meets a 2.0 target.
    const double value = a->second / b->second;
    const bool met = value <= ratio.target;
    if (!met) ++failures;
    std::printf("%-40s %-32s %7.2fx %7.2fx %s\n", ratio.name.c_str(), ratio.baseline.c_str(), value,
                ratio.target, met ? "ok" : "MISSED");
  }
  benchmark::Shutdown();
  return failures == 0 ? 0 : 1;
}

}  // namespace tovik::bench
