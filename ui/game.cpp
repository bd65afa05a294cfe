#include "ui/game.h"

#include "ui/msgbox.h"
#include "ui/services.h"

namespace tovik::ui {
namespace {

void ReportFailure(const std::string& program, const QString& reason) {
  MsgBox(QStringLiteral("No se pudo lanzar el juego:\n%1\n\n%2")
             .arg(QString::fromStdString(program), reason),
         vbCritical, QStringLiteral("Error al lanzar el juego"));
}

}  // namespace

bool StartGame(const std::string& commandLine, WindowStyle style,
               const std::optional<std::string>& folder) {
  GameStarter& game = *CurrentServices().game;
  if (folder) {
    const StartResult moved = game.changeDirectory(*folder);
    if (!moved.ok) {
      const auto program = commandLine.substr(0, commandLine.find(' '));
      ReportFailure(program,
                    QStringLiteral("No se puede entrar en la carpeta «%1»: %2")
                        .arg(QString::fromStdString(*folder), QString::fromStdString(moved.error)));
      return false;
    }
  }
  const StartResult started = game.start(commandLine, style);
  if (!started.ok) {
    ReportFailure(started.program.empty() ? commandLine : started.program,
                  QString::fromStdString(started.error));
    return false;
  }
  return true;
}

}  // namespace tovik::ui
