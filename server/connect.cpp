// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/connect.h"

#include <tuple>

#include "core/server/server_commands.h"
#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/game.h"
#include "ui/menus.h"
#include "ui/settings_access.h"

namespace tovik::server {

using ui::Place;

// The class's own name hides QObject::connect here, hence QObject::connect below.
connect::connect() : ui::Form(QStringLiteral("Utilidad de conexión Half-Life ")) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  QWidget* w = client();

  Frame1 =
      Place<QGroupBox>(w, "Frame1", 8, 6, 206, 90, QStringLiteral("Información del servidor : "));
  Label1 = Place<QLabel>(Frame1, "Label1", 10, 26, 0, 21, QStringLiteral("Dirección IP : "));
  Label1->adjustSize();
  Label1->move(10, 26 + (21 - Label1->height()) / 2);
  const int boxX = 10 + Label1->width() + 6;
  ipadress = Place<QLineEdit>(Frame1, "ipadress", boxX, 26, 196 - boxX, 21);
  sv_port = Place<QLabel>(Frame1, "sv_port", 10, 56, boxX - 10, 21, QStringLiteral("Puerto : "));
  port = Place<QLineEdit>(Frame1, "port", boxX, 56, 60, 21);
  port->setText(QStringLiteral("27015"));

  Label1->setBuddy(ipadress);
  sv_port->setBuddy(port);

  close = Place<ui::CheckBox>(w, "close", 10, 112, 90, 21, QStringLiteral("Cerrar"));
  cmdLaunch = Place<QPushButton>(w, "cmdLaunch", 134, 110, 80, 25, QStringLiteral("Lanzar"));

  std::tie(mnuFile, mnuFileitmTovik) = ui::AddBackMenu(this, QStringLiteral("&Tovik  ..."));

  QObject::connect(cmdLaunch, &QPushButton::clicked, this, &connect::cmdLaunch_Click);
  setFixedClientSize(222, 158);
}

void connect::cmdLaunch_Click() {
  const QString program = ui::ReadSetting(ini::kProgram);
  // The path's own bytes, as the main window keeps them: a Latin-1 game folder stays itself.
  const std::string path = ui::BytesFromText(program);
  const std::string line =
      ConnectCommand(path, ipadress->text().toStdString(), port->text().toStdString());
  // "Cerrar" ticked: the window closes once the game is on its way; with no other window
  // loaded, Tovik ends.
  ui::StartGame(this, path, line, WindowStyle::MaximizedFocus, [this] {
    if (close->value()) ui::Forms::current().unload(this);
  });
}

}  // namespace tovik::server
