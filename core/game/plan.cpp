// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/plan.h"

#include <cctype>

#include "core/game/commandline.h"
#include "core/game/steam_start.h"

namespace tovik {
namespace {

bool EndsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

// Wine's environment: Tovik's own, with Wine's debug output off and, unless the player chose
// DLL overrides of their own, no desktop menu entries and no offer to download Mono or Gecko
// when Wine sets up a new prefix (its only dialogs).
std::vector<std::string> WineEnvironment(const std::vector<std::string>& own) {
  std::vector<std::string> env = own;
  bool debug = false;
  bool overrides = false;
  for (const std::string& entry : own) {
    debug = debug || entry.starts_with("WINEDEBUG=");
    overrides = overrides || entry.starts_with("WINEDLLOVERRIDES=");
  }
  if (!debug) env.emplace_back("WINEDEBUG=-all");
  if (!overrides) env.emplace_back("WINEDLLOVERRIDES=winemenubuilder.exe=d;mscoree,mshtml=");
  return env;
}

}  // namespace

std::string StarterInput(WindowStyle style, const std::string& program, const std::string& name,
                         const std::string& arguments) {
  const char* show = style == WindowStyle::MaximizedFocus   ? "3"
                     : style == WindowStyle::MinimizedFocus ? "2"
                                                            : "-";
  std::string input;
  input.reserve(program.size() + name.size() + arguments.size() + 8);
  for (const std::string& field : {std::string(show), program, name, arguments}) {
    input += field;
    input += '\0';
  }
  return input;
}

Result<StartPlan> PlanStart(const GameStart& start, const StartFacts& facts) {
  StartPlan plan;
  plan.shown = facts.shown;
  const bool windows = facts.windowsProgram || (EndsWithExe(facts.program) && !facts.executable);
  // An .exe that is not a Windows program may still be one the system runs; when exec refuses
  // it as no program, Wine gets it.
  const bool mayRetry = !windows && EndsWithExe(facts.program);
  const std::vector<std::string> arguments = SplitArguments(start.arguments);

  if (!facts.steamClient.empty()) {
    plan.argv = facts.steamClient;
    plan.argv.insert(plan.argv.end(), {"-applaunch", kHalfLifeAppId});
    plan.argv.insert(plan.argv.end(), arguments.begin(), arguments.end());
    return plan;
  }
  plan.argv = {facts.program};
  plan.argv.insert(plan.argv.end(), arguments.begin(), arguments.end());
  if (!windows && !mayRetry) return plan;

  if (facts.wine.empty()) {
    if (!windows) {
      plan.route = StartPlan::Route::NativeThenWine;  // and no Wine to retry with
      return plan;
    }
    return Error::Of(facts.wineVariableMissing ? Fault::WineVariableMissing : Fault::NoWine,
                     facts.shown);
  }
  plan.route = windows ? StartPlan::Route::Wine : StartPlan::Route::NativeThenWine;
  plan.wineEnvironment = WineEnvironment(facts.environment);
  plan.wineArgv = {facts.wine};
  if (facts.starter.empty()) {
    plan.wineArgv.push_back(facts.program);
    plan.wineArgv.insert(plan.wineArgv.end(), arguments.begin(), arguments.end());
    return plan;
  }
  // The starter names the game by its Windows path, as Windows itself would, unless the
  // window gave it a name of its own (the main window's bare "hl.exe").
  plan.throughStarter = true;
  plan.wineArgv.push_back(facts.starter);
  const bool ownName = !start.name.empty() && start.name != start.program;
  plan.starterInput =
      StarterInput(start.style, facts.shown, ownName ? start.name : std::string(), start.arguments);
  return plan;
}

}  // namespace tovik
