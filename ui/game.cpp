#include "ui/game.h"

#include <filesystem>

#include "core/settings/codepage.h"
#include "ui/failure_text.h"
#include "ui/msgbox.h"
#include "ui/services.h"

namespace tovik::ui {
namespace {

const QString kTitle = QStringLiteral("Error al lanzar el juego");

void Report(const QString& text) {
  MsgBox(text, vbCritical, kTitle);
}

void ReportStart(const Error& error) {
  if (error.subject.empty()) {
    Report(QStringLiteral("No se pudo lanzar el juego: %1.").arg(FailureReason(error)));
    return;
  }
  Report(QStringLiteral("No se pudo lanzar el juego «%1»: %2.")
             .arg(QString::fromStdString(error.subject), FailureReason(error)));
}

// What follows `name` in `line` (all of it when the line does not begin with the name).
std::string After(const std::string& line, const std::string& name) {
  return line.starts_with(name) ? line.substr(name.size()) : line;
}

bool Start(const GameStart& start) {
  const Result<void> started = CurrentServices().game->start(start);
  if (!started) ReportStart(started.error());
  return started.ok();
}

}  // namespace

bool StartGame(const std::string& program, const std::string& line, WindowStyle style) {
  // An unset path goes to the starter too, which refuses it as not configured.
  return Start(GameStart{program, program, After(line, program), style});
}

bool StartGameInItsFolder(const std::string& program, const std::string& line, WindowStyle style) {
  // Without a path there is no folder to enter: say where to set it.
  if (IsUnconfiguredProgram(program)) {
    ReportStart(Error::Of(Fault::NotConfigured));
    return false;
  }
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(PathFromUtf8(program), ec);
  if (ec) path = PathFromUtf8(program);
  const std::string folder = PathToUtf8(path.parent_path());
  const Result<void> moved = CurrentServices().game->changeDirectory(folder);
  if (!moved) {
    Report(QStringLiteral("No se pudo entrar en la carpeta del juego «%1»: %2.")
               .arg(QString::fromStdString(folder), FailureReason(moved.error())));
    return false;
  }
  // The line names the game "hl.exe"; the file is the configured one when that is hl.exe in
  // another letter case (HL.EXE on a FAT partition), else the hl.exe beside it.
  const std::string name = "hl.exe";
  const std::string file = QString::fromStdString(PathToUtf8(path.filename()))
                                       .compare(QLatin1String("hl.exe"), Qt::CaseInsensitive) == 0
                               ? PathToUtf8(path)
                               : PathToUtf8(path.parent_path() / name);
  return Start(GameStart{file, name, After(line, name), style});
}

}  // namespace tovik::ui
