// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the registered benchmarks and prints, after Google Benchmark's own table, each
// benchmark's time as a ratio to its baseline from the same run.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tovik::bench {

// Pairs of (benchmark name, baseline name) whose ratio is printed with its target.
struct Ratio {
  std::string name;
  std::string baseline;
  double target;
};

// Runs everything; returns 0 when every ratio meets its target (the figures are printed either
// way).
int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace tovik::bench
