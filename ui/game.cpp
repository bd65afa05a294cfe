// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/common/codepage.h"
#include "ui/failure_text.h"
#include "ui/msgbox.h"
#include "ui/services.h"

namespace tovik::ui {
namespace {

const QString kTitle = QStringLiteral("Error al lanzar el juego");
constexpr char kStarting[] = "tovikStarting";  // the window's start on its way (its number)
constexpr int kStatusDelayMs = 1000;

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

// The status a busy window shows at its bottom left while its start takes long.
QLabel* ShowStatus(QWidget* window) {
  auto* status = new QLabel(QStringLiteral("Lanzando el juego…"), window);
  status->setObjectName(QStringLiteral("lblStartStatus"));
  status->setAutoFillBackground(true);
  status->setMargin(2);
  status->adjustSize();
  status->move(4, window->height() - status->height() - 4);
  status->raise();
  status->show();
  return status;
}

// Starts still awaiting their verdict, from any window, and what waits for the last of them.
int pendingStarts = 0;
std::function<void()> afterLastStart;

// One start awaiting its verdict. It counts as decided once its verdict has been dealt with
// (its message closed), or when the starter drops it unanswered.
class PendingStart {
 public:
  PendingStart() { ++pendingStarts; }
  PendingStart(const PendingStart&) = delete;
  PendingStart& operator=(const PendingStart&) = delete;
  ~PendingStart() { decided(); }
  void decided() {
    if (!pending_) return;
    pending_ = false;
    if (--pendingStarts == 0 && afterLastStart) std::exchange(afterLastStart, nullptr)();
  }

 private:
  bool pending_ = true;
};

void Start(QWidget* window, const GameStart& start, std::function<void()> started) {
  static int starts = 0;
  const int id = ++starts;
  const QPointer<QWidget> guard(window);
  const auto status = std::make_shared<QPointer<QLabel>>();
  if (window) {
    window->setProperty(kStarting, id);
    window->setCursor(Qt::BusyCursor);
    QTimer::singleShot(kStatusDelayMs, window, [guard, status, id] {
      if (guard && guard->property(kStarting).toInt() == id) *status = ShowStatus(guard);
    });
  }
  CurrentServices().game->start(
      start, [guard, status, id, started = std::move(started),
              pending = std::make_shared<PendingStart>()](const Result<void>& verdict) {
        struct DecidedOnReturn {
          PendingStart& start;
          ~DecidedOnReturn() { start.decided(); }
        } decidedOnReturn{*pending};
        if (guard && guard->property(kStarting).toInt() == id) {
          guard->setProperty(kStarting, QVariant());
          guard->unsetCursor();
        }
        delete status->data();
        if (!verdict) {
          ReportStart(verdict.error());
          return;
        }
        if (guard && started) started();
      });
}

}  // namespace

void WhenNoStartPending(std::function<void()> then) {
  if (pendingStarts == 0) {
    then();
    return;
  }
  afterLastStart = std::move(then);
}

bool IsStarting(const QWidget* window) {
  return window && window->property(kStarting).isValid();
}

void StartGame(QWidget* window, const std::string& program, const std::string& line,
               WindowStyle style, std::function<void()> started) {
  if (IsStarting(window)) return;
  // An unset path goes to the starter too, which refuses it as not configured.
  Start(window, GameStart{program, program, After(line, program), style}, std::move(started));
}

void StartGameInItsFolder(QWidget* window, const std::string& program, const std::string& line,
                          WindowStyle style, std::function<void()> started) {
  if (IsStarting(window)) return;
  // Without a path there is no folder to enter: say where to set it.
  if (IsUnconfiguredProgram(program)) {
    ReportStart(Error::Of(Fault::NotConfigured));
    return;
  }
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(PathFromUtf8(program), ec);
  if (ec) path = PathFromUtf8(program);
  const std::string folder = PathToUtf8(path.parent_path());
  const Result<void> moved = CurrentServices().game->changeDirectory(folder);
  if (!moved) {
    Report(QStringLiteral("No se pudo entrar en la carpeta del juego «%1»: %2.")
               .arg(QString::fromStdString(folder), FailureReason(moved.error())));
    return;
  }
  // The line names the game "hl.exe"; the file is the configured one when that is hl.exe in
  // another letter case (HL.EXE on a FAT partition), else the hl.exe beside it.
  const std::string name = "hl.exe";
  const std::string file = QString::fromStdString(PathToUtf8(path.filename()))
                                       .compare(QLatin1String("hl.exe"), Qt::CaseInsensitive) == 0
                               ? PathToUtf8(path)
                               : PathToUtf8(path.parent_path() / name);
  Start(window, GameStart{file, name, After(line, name), style}, std::move(started));
}

}  // namespace tovik::ui
