// SPDX-License-Identifier: GPL-3.0-or-later
// How a game start is carried out on a POSIX system, decided without starting anything: which
// program is exec'd with which arguments and environment, and whether it goes through Wine and
// Tovik's starter. The facts it rests on (the file's kind, the Wine found, the environment)
// are gathered first, so that the decision itself can be checked case by case.
#pragma once

#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/game/process.h"

namespace tovik {

// What the system says about a start, gathered before it is planned.
struct StartFacts {
  std::string program;               // the file to exec: the program (or its native stand-in), with
                                     // "./" before a bare name so that the PATH is never searched
  std::string shown;                 // its absolute path, for the messages and for the starter
  bool windowsProgram = false;       // it begins with "MZ"
  bool executable = false;           // its execute bit is set for Tovik
  std::string wine;                  // the Wine to use; empty when there is none
  bool wineVariableMissing = false;  // $WINE is set and names no program
  std::string starter;               // tovik-wine-start.exe; empty when there is none
  std::vector<std::string> environment;  // Tovik's own environment, NAME=value
  std::vector<std::string> steamClient;  // the Steam client that starts this game ("steam");
                                         // empty: the game is not Steam's, or no client
};

struct StartPlan {
  enum class Route {
    Native,          // exec `argv` and nothing else
    Wine,            // exec `wineArgv` under `wineEnvironment`
    NativeThenWine,  // exec `argv`; when the system refuses it as no program, `wineArgv`
                     // (Wine missing when that is empty)
  };
  Route route = Route::Native;
  std::string shown;  // the program's absolute path, for the messages
  std::vector<std::string> argv;
  std::vector<std::string> wineArgv;  // empty: no Wine
  std::vector<std::string> wineEnvironment;
  bool throughStarter = false;  // Wine runs tovik-wine-start.exe, which reads `starterInput`
  std::string starterInput;     // on its standard input and writes its verdict to its output
};

// The plan for `start`, or the reason why it cannot be carried out (no Wine for a Windows
// program, or $WINE naming a program that does not exist).
// A game of Steam's Linux client starts through that client: `steamClient`, "-applaunch 70",
// then the game's arguments.
Result<StartPlan> PlanStart(const GameStart& start, const StartFacts& facts);

// A start whose looking is done: what BeginPrepared carries out without touching the file
// system again.
struct PreparedStart {
  GameStart start;
  StartPlan plan;  // what a POSIX start runs; a Windows start needs `start` alone
};

// BeginStart in two steps, for a caller whose thread must never wait on a file system.
// PrepareStart does all the looking (the program file, Wine, the starter, Steam's libraries),
// which may take long when the game lies on a slow or dead share; BeginPrepared only starts the
// process (fork and exec, or CreateProcess) and returns at once.
Result<PreparedStart> PrepareStart(const GameStart& start);
Result<PendingStart> BeginPrepared(const PreparedStart& prepared);

// What tovik-wine-start.exe reads on its standard input: the window style ("3" maximised,
// "2" minimised, "-" none), the program's Unix path, the name the command line gives it
// (empty: its Windows path) and the rest of the line, each ended by a NUL byte.
std::string StarterInput(WindowStyle style, const std::string& program, const std::string& name,
                         const std::string& arguments);

}  // namespace tovik
