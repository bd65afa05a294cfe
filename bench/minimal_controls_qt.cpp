// SPDX-License-Identifier: GPL-3.0-or-later
// A reference beside the start-up baseline, for information only: a plain Qt program that shows
// the controls of Tovik's main window (a menu bar with its menus, three group boxes, check boxes,
// option buttons, text boxes, a list, a combo box and buttons) in Tovik's style and font, with
// nothing of Tovik's own behind them. Its memory is what Qt itself takes to show those controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>

namespace {

template <typename Control, typename... Caption>
Control* Place(QWidget* parent, int x, int y, int width, int height, Caption... caption) {
  auto* control = new Control(caption..., parent);
  control->setGeometry(x, y, width, height);
  return control;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Liberation Sans"), font.family()});
  font.setPixelSize(11);
  QApplication::setFont(font);

  QMainWindow window;
  auto* client = new QWidget;
  window.setCentralWidget(client);
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Archivo"));
  for (const char* item :
       {"&Configurar tu servidor ...", "&Tovik avanzado", "&Editor de rotación de mapas...",
        "Conectarte a un &servidor ...", "&Quitar"})
    file->addAction(QString::fromUtf8(item));
  QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Editar"));
  edit->addAction(QStringLiteral("&Configuración"))->setShortcut(QKeySequence("Ctrl+C"));
  edit->addAction(QStringLiteral("&Volver a opciones por defecto"));
  window.menuBar()->addMenu(QStringLiteral("&?"))->addAction(QStringLiteral("&Acerca de ..."));

  auto* general = Place<QGroupBox>(client, 8, 8, 153, 313, QStringLiteral("General"));
  int y = 24;
  for (const char* caption : {"Activar trucos", "Activar consola", "Modo desarrollo",
                              "Ping en números", "Comandos adicionales"}) {
    Place<QCheckBox>(general, 8, y, 137, 25, QString::fromUtf8(caption));
    y += 32;
  }
  Place<QLabel>(general, 8, 248, 89, 25, QStringLiteral("Mapa : "));
  Place<QLineEdit>(general, 8, 272, 121, 21);

  auto* maps = Place<QGroupBox>(client, 176, 8, 137, 313, QStringLiteral("Mapas disponibles"));
  auto* list = Place<QListWidget>(maps, 16, 24, 105, 236);
  list->addItems({QStringLiteral("bounce"), QStringLiteral("crossfire"), QStringLiteral("datacore"),
                  QStringLiteral("stalkyard")});
  Place<QPushButton>(maps, 16, 272, 105, 25, QStringLiteral("&Selecconar mapa"));

  auto* type = Place<QGroupBox>(client, 328, 8, 193, 193, QStringLiteral("Tipo de juego"));
  y = 24;
  for (const char* caption : {"Deathmatch", "Team Fortress Classic", "Single player"}) {
    Place<QRadioButton>(type, 8, y, 177, 25, QString::fromUtf8(caption))->setChecked(y == 24);
    y += 24;
  }
  auto* difficulty = Place<QComboBox>(type, 40, 112, 121, 21);
  difficulty->addItems({QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")});
  difficulty->setEnabled(false);
  Place<QCheckBox>(type, 8, 152, 161, 25, QStringLiteral("Quitar Tovik después de lanzar"));

  auto* command = Place<QGroupBox>(client, 328, 216, 193, 65, QStringLiteral("Línea de comandos"));
  Place<QLineEdit>(command, 8, 24, 169, 21);
  Place<QPushButton>(client, 328, 296, 89, 25, QStringLiteral("&Borrrar todo"));
  Place<QPushButton>(client, 432, 296, 89, 25, QStringLiteral("&Lanzar"));

  window.resize(529, 329 + window.menuBar()->sizeHint().height());
  window.show();
  return QApplication::exec();
}
