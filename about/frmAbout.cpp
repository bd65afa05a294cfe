// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/frmAbout.h"

#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>
#include <QWindow>

#include "about/resources.h"
#include "about/secret.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace tovik::about {

using ui::Place;

// InitResources runs before buildControls because Picture1's pixmap is loaded from
// ":/about/about.png" there; without the registered resources that QPixmap would be null.
frmAbout::frmAbout() : ui::Form(QStringLiteral("About the Tovik ")) {
  InitResources();
  // A dialog of the main window: fixed border, close box only, no button in the task bar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  buildControls();
  setFixedClientSize(393, 312);
}

void frmAbout::buildControls() {
  QWidget* w = client();

  Picture1 = Place<ClickLabel>(w, "Picture1", 12, 12, 103, 97);
  Picture1->setPixmap(QPixmap(QStringLiteral(":/about/about.png")));

  Label1 = Place<QLabel>(w, "Label1", 130, 18, 251, 30, QStringLiteral("Tovik 2.0"));
  QFont title = Label1->font();
  title.setPixelSize(24);
  title.setBold(true);
  Label1->setFont(title);

  Label2 = ui::PlaceText(
      w, "Label2", 130, 56, 251, 48,
      QStringLiteral(
          "Lanzador de mapas, servidor Deathmatch y de mapas con opciones avanzadas para "
          "Half-Life."));
  QFont description = Label2->font();
  description.setPixelSize(12);
  Label2->setFont(description);

  Label4 = Place<QLabel>(w, "Label4", 12, 122, 369, 16, QString());

  Picture2 = Place<QFrame>(w, "Picture2", 12, 140, 369, 96);
  Picture2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Picture2->setLineWidth(2);
  lblUser = Place<ClickLabel>(Picture2, "lblUser", 14, 18, 341, 24, QStringLiteral("usuario"));
  lblComp = Place<QLabel>(Picture2, "lblComp", 14, 54, 341, 24, QStringLiteral("compañía"));
  QFont name = lblUser->font();
  name.setPixelSize(15);
  name.setBold(true);
  lblUser->setFont(name);
  lblComp->setFont(name);

  cmdOK = Place<QPushButton>(w, "cmdOK", 292, 275, 89, 25, QStringLiteral("OK"));
  // The default and the cancel button: Enter and Escape press it wherever the focus is.
  cmdOK->setDefault(true);
  // These shortcuts belong to the form, so Return, keypad Enter and Escape reach cmdOK even while
  // the focus is elsewhere. QPushButton::click emits clicked, so each key ends in cmdOK_Click like
  // a mouse click.
  for (const QKeySequence& key :
       {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)}) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, cmdOK, &QPushButton::click);
  }

  connect(Picture1, &ClickLabel::Click, this, &frmAbout::Picture1_Click);
  connect(lblUser, &ClickLabel::Click, this, &frmAbout::lblUser_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

// The name and the clan are read from the settings each time the box loads, so a changed setting
// shows at the next opening. Focusing OK makes Space press it too.
void frmAbout::load() {
  lblUser->setText(ui::ReadSetting(ini::kUser));
  lblComp->setText(ui::ReadSetting(ini::kCompany));
  cmdOK->setFocus();
}

void frmAbout::placeOnShow() {
  // With no main window of id kSp, or with that window hidden, the box is centred alone and gets
  // no transient parent.
  ui::Form* main = ui::Forms::current().find(ui::windows::kSp);
  if (!main || !main->isVisible()) {
    centre();
    return;
  }
  centre(main);
  // Owned by the main window: it stays above it and has no button of its own in the task bar.
  winId();
  if (QWindow* window = windowHandle()) window->setTransientParent(main->windowHandle());
}

void frmAbout::Picture1_Click() {
  ui::Forms::current().show<secret>();
}

void frmAbout::lblUser_Click() {
  ui::MsgBox(QStringLiteral(" Ese es tu nombre, no ? Entonces por qué pulsaste ahí? :)"),
             ui::vbCritical, QStringLiteral("Semos cortitos"));
}

// The main window is enabled before the unload. unloading() does the same, and a second call only
// sets enabled and activates again.
void frmAbout::cmdOK_Click() {
  enableMainWindow();
  ui::Forms::current().unload(this);
}

void frmAbout::unloading() {
  enableMainWindow();
}

// Does nothing if the main window no longer exists. It is activated only when visible, so a hidden
// main window is enabled but not brought forward.
void frmAbout::enableMainWindow() {
  ui::Form* main = ui::Forms::current().find(ui::windows::kSp);
  if (!main) return;
  main->setEnabled(true);
  if (main->isVisible()) main->activateWindow();
}

}  // namespace tovik::about
