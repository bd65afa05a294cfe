// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/found_game.h"

#include <optional>
#include <utility>

#include "ui/background.h"

namespace tovik::setup {
namespace {

// The source lives in a function-local static, so it exists before any caller sets it and stays an
// empty function until SetFinderInputSource gives it one.
std::function<FinderInput()>& Source() {
  static std::function<FinderInput()> source;
  return source;
}

}  // namespace

void SetFinderInputSource(std::function<FinderInput()> source) {
  Source() = std::move(source);
}

FinderInput CurrentFinderInput() {
  // An empty source falls back to SystemFinderInput.
  return Source() ? Source()() : SystemFinderInput();
}

void LookForGame(QObject* context, const std::string& program,
                 std::function<void(const FoundGame&)> found) {
  // The input is taken here on the caller's thread and moved into the task, so the background work
  // never reads the shared source.
  FinderInput input = CurrentFinderInput();
  ui::RunInBackground(
      context,
      [program, input = std::move(input)]() -> std::optional<FoundGame> {
        // Without a file view in the input, the real file system is looked at.
        const FileView& files = input.files ? *input.files : RealFiles();
        if (!IsUnusableProgram(program, files)) return std::nullopt;
        std::vector<FoundGame> games = FindGames(input);
        if (games.empty()) return std::nullopt;
        // Only the first game FindGames gives is handed on.
        return std::move(games.front());
      },
      [found = std::move(found)](std::optional<FoundGame> game) {
        if (game) found(*game);
      });
}

}  // namespace tovik::setup
