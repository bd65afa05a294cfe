// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/firstuse.h"

#include "core/setup/wizard_settings.h"
#include "setup/paths_form.h"
#include "setup/pictures.h"
#include "setup/settings_writer.h"
#include "ui/controls.h"
#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace tovik::setup {

using ui::Place;
using ui::PlaceButton;
using ui::PlaceText;

// -- firstuse1: welcome -------------------------------------------------------------------------

firstuse1::firstuse1() : DialogForm(QStringLiteral("Bienvenido al Tovik!"), false) {
  QWidget* w = client();
  Picture1 = PlacePicture(w, "Picture1", 8, 8, 137, 253, QStringLiteral("welcome"));
  Label1 = PlaceText(w, "Label1", 160, 24, 352, 45,
                     QStringLiteral("Esta es la primera vez que usas este programa. Te ayudaré a "
                                    "configurarlo."));
  Label2 = PlaceText(w, "Label2", 160, 80, 352, 20, QStringLiteral("Pulsa \"Suiguiente\"."));
  cmdNext = PlaceButton(w, "cmdNext", 423, 236, 89, 25, QStringLiteral("&Siguiente >"));
  connect(cmdNext, &QPushButton::clicked, this, &firstuse1::cmdNext_Click);
  finish(kPageWidth, kPageHeight, cmdNext, cmdNext);
}

void firstuse1::cmdNext_Click() {
  // moveTo replaces this page with firstuse2.
  ui::Forms::current().moveTo<firstuse2>(this);
}

// -- firstuse2: nick and clan ---------------------------------------------------------------------

firstuse2::firstuse2() : DialogForm(QStringLiteral("Nombre y organización"), false) {
  QWidget* w = client();
  Picture1 = PlacePicture(w, "Picture1", 8, 8, 137, 253, QStringLiteral("name"));
  Label1 = PlaceText(w, "Label1", 160, 24, 352, 30,
                     QStringLiteral("Escribe tu nombre y tu clan (u organización)."));
  Label2 = Place<QLabel>(w, "Label2", 160, 72, 233, 17, QStringLiteral("Nombre/Nick :"));
  txtNick = Place<QLineEdit>(w, "txtNick", 160, 90, 233, 21);
  Label3 = Place<QLabel>(w, "Label3", 160, 128, 233, 17, QStringLiteral("Clan/Organización :"));
  txtClan = Place<QLineEdit>(w, "txtClan", 160, 146, 233, 21);
  cmdPrev = PlaceButton(w, "cmdPrev", 328, 236, 89, 25, QStringLiteral("< &Anterior"));
  cmdNext = PlaceButton(w, "cmdNext", 423, 236, 89, 25, QStringLiteral("&Siguiente >"));
  Label2->setBuddy(txtNick);
  Label3->setBuddy(txtClan);
  connect(cmdPrev, &QPushButton::clicked, this, &firstuse2::cmdPrev_Click);
  connect(cmdNext, &QPushButton::clicked, this, &firstuse2::cmdNext_Click);
  finish(kPageWidth, kPageHeight, cmdNext, txtNick);
}

void firstuse2::cmdPrev_Click() {
  ui::Forms::current().moveTo<firstuse1>(this);
}

void firstuse2::cmdNext_Click() {
  // Both boxes are read as UTF-8 text for the name check.
  const NameEntry entry{txtNick->text().toStdString(), txtClan->text().toStdString()};
  // A refusal shows its message and keeps the user on this page with nothing written.
  if (const auto refusal = CheckName(entry)) {
    ui::MsgBox(*refusal);
    return;
  }
  // The nick and clan are written only after CheckName passes. The wizard then moves to the
  // configuration page.
  WriteAll(NameWrites(entry));
  ui::Forms::current().moveTo<firstuseconfig>(this);
}

// -- firstusedone: completion ---------------------------------------------------------------------

firstusedone::firstusedone() : DialogForm(QStringLiteral("Configuración "), false) {
  QWidget* w = client();
  // A size of 0 by 0 sizes the picture box to the "done" image itself.
  Picture1 = PlacePicture(w, "Picture1", 8, 8, 0, 0, QStringLiteral("done"));
  Label1 = PlaceText(w, "Label1", 160, 20, 352, 28, QStringLiteral("Completado"));
  QFont heading = Label1->font();
  // The heading is 18 pixels and bold. The other labels keep the default font.
  heading.setPixelSize(18);
  heading.setBold(true);
  Label1->setFont(heading);
  Label2 = PlaceText(w, "Label2", 160, 64, 352, 34,
                     QStringLiteral("La configuración del Tovik se ha completado con éxito."));
  Label3 =
      PlaceText(w, "Label3", 160, 104, 352, 20, QStringLiteral("Ahora se ejecutará el Tovik."));
  cmdFinish = PlaceButton(w, "cmdFinish", 423, 236, 89, 25, QStringLiteral("&Terminar"));
  connect(cmdFinish, &QPushButton::clicked, this, &firstusedone::cmdFinish_Click);
  finish(kPageWidth, kPageHeight, cmdFinish, cmdFinish);
}

void firstusedone::cmdFinish_Click() {
  StoredPaths stored;
  // The maps folder and the program are read back as path bytes, while the tfc value is taken as
  // UTF-8 text.
  stored.maps = ui::BytesFromText(ui::ReadSetting(ini::kMaps));
  stored.tfc = ui::ReadSetting(ini::kTfc).toStdString();
  // tfcmaps is filled only when TfcInstalled accepts the stored tfc value. Otherwise it is left at
  // its default in StoredPaths.
  if (TfcInstalled(stored.tfc)) stored.tfcmaps = ui::BytesFromText(ui::ReadSetting(ini::kTfcmaps));
  stored.program = ui::BytesFromText(ui::ReadSetting(ini::kProgram));
  // The completion values are written together, from the settings that the earlier pages stored.
  WriteAll(CompletionWrites(stored));
  // This page goes first; the main window follows within the same click.
  ui::Forms::current().unload(this);
  // The main launcher window is opened by its id, after this page has been unloaded.
  ui::Forms::current().show(ui::windows::kSp);
}

}  // namespace tovik::setup
