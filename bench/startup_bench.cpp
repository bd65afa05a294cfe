// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up on a real X server: from exec to the first window mapped on screen, and resident
// memory once the program's main window is open, for Tovik and for a minimal Qt program.
//
// Usage: tovik_bench_startup TOVIK MINIMAL [RUNS [REFERENCE...]]
// TOVIK must sit in a program folder whose tovik.ini is configured, so that the main window
// opens after the splash. Each REFERENCE is another plain Qt program measured for information
// beside the baseline (the target is against MINIMAL): the minimal window with one line of text,
// and the controls of Tovik's main window without Tovik behind them. Needs DISPLAY.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Tovik may take at most this much more than the minimal program, in time and in memory.
constexpr double kTarget = 1.2;

struct Sample {
  double toFirstWindowMs = 0;
  long rssKb = 0;
};

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Waits for the next window mapped on the screen; false on time-out.
bool WaitForMap(xcb_connection_t* x, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
      std::free(event);
      if (mapped) return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// One run: `windows` is how many windows are mapped before the memory is read (the splash,
// then the main window, for Tovik).
Sample Run(xcb_connection_t* x, const std::string& program, int windows) {
  Sample sample;
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const Clock::time_point deadline = start + std::chrono::seconds(20);
  if (WaitForMap(x, deadline)) {
    sample.toFirstWindowMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (int i = 1; i < windows; ++i) WaitForMap(x, deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it settle
    sample.rssKb = ResidentKb(pid);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TOVIK MINIMAL [RUNS [REFERENCE...]]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 7;
  const std::vector<std::string> references(argv + std::min(argc, 4), argv + argc);
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  std::vector<double> tovikMs, minimalMs, tovikKb, minimalKb;
  std::vector<std::vector<double>> referenceMs(references.size()), referenceKb(references.size());
  Run(x, argv[2], 1);  // warm the file cache for all
  Run(x, argv[1], 2);
  for (const std::string& reference : references) Run(x, reference, 1);
  for (int i = 0; i < runs; ++i) {
    const Sample m = Run(x, argv[2], 1);
    const Sample t = Run(x, argv[1], 2);
    bool shown = m.toFirstWindowMs > 0 && t.toFirstWindowMs > 0;
    for (std::size_t r = 0; r < references.size(); ++r) {
      const Sample s = Run(x, references[r], 1);
      shown = shown && s.toFirstWindowMs > 0;
      referenceMs[r].push_back(s.toFirstWindowMs);
      referenceKb[r].push_back(static_cast<double>(s.rssKb));
    }
    if (!shown) {
      std::fprintf(stderr, "a program showed no window\n");
      return 1;
    }
    minimalMs.push_back(m.toFirstWindowMs);
    tovikMs.push_back(t.toFirstWindowMs);
    minimalKb.push_back(static_cast<double>(m.rssKb));
    tovikKb.push_back(static_cast<double>(t.rssKb));
  }
  xcb_disconnect(x);

  const double timeRatio = Median(tovikMs) / Median(minimalMs);
  const double memoryRatio = Median(tovikKb) / Median(minimalKb);
  std::printf("start-up over %d runs (medians)\n", runs);
  std::printf(
      "  exec to first window: tovik %.1f ms, minimal Qt %.1f ms, ratio %.2fx (target %.2fx) %s\n",
      Median(tovikMs), Median(minimalMs), timeRatio, kTarget,
      timeRatio <= kTarget ? "ok" : "MISSED");
  std::printf(
      "  resident memory:      tovik %.0f KiB (main window open), minimal Qt %.0f KiB, "
      "ratio %.2fx (target %.2fx) %s\n",
      Median(tovikKb), Median(minimalKb), memoryRatio, kTarget,
      memoryRatio <= kTarget ? "ok" : "MISSED");
  for (std::size_t r = 0; r < references.size(); ++r) {
    const std::string& name = references[r];
    std::printf(
        "  for information, %s: %.1f ms, %.0f KiB (%.2fx the minimal Qt window); tovik is "
        "%.2fx and %.2fx that\n",
        name.substr(name.find_last_of('/') + 1).c_str(), Median(referenceMs[r]),
        Median(referenceKb[r]), Median(referenceKb[r]) / Median(minimalKb),
        Median(tovikMs) / Median(referenceMs[r]), Median(tovikKb) / Median(referenceKb[r]));
  }
  return timeRatio <= kTarget && memoryRatio <= kTarget ? 0 : 1;
}
