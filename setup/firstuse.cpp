#include "setup/firstuse.h"

#include "setup/settings_writer.h"
#include "core/setup/wizard_settings.h"
#include "ui/controls.h"
#include "ui/file_names.h"
#include "ui/forms.h"
#include "ui/msgbox.h"
#include "ui/settings_access.h"

namespace tovik::setup {

using ui::Place;

namespace {

// Moving on: the next page is shown first, then the page that was left goes.
void MoveOn(ui::Form* from, const QString& to) {
  ui::Forms::current().show(to);
  ui::Forms::current().unload(from);
}

}  // namespace

// -- firstuse1: welcome -------------------------------------------------------------------------

firstuse1::firstuse1()
    : DialogForm(QStringLiteral("firstuse1"), QStringLiteral("Bienvenido al Tovik!"), false) {
  QWidget* w = client();
  Picture1 = PlacePicture(w, 8, 8, 137, 253, QStringLiteral("welcome"));
  Label1 = PlaceText(w, 160, 24, 352, 45,
                     QStringLiteral("Esta es la primera vez que usas este programa. Te ayudaré a "
                                    "configurarlo."));
  Label2 = PlaceText(w, 160, 80, 352, 20, QStringLiteral("Pulsa \"Suiguiente\"."));
  cmdNext = PlaceButton(w, 423, 236, 89, 25, QStringLiteral("&Siguiente >"));
  setDefaultButton(cmdNext);
  connect(cmdNext, &QPushButton::clicked, this, &firstuse1::cmdNext_Click);
  setFixedClientSize(kPageWidth, kPageHeight);
  cmdNext->setFocus();
}

void firstuse1::cmdNext_Click() {
  MoveOn(this, QStringLiteral("firstuse2"));
}

// -- firstuse2: nick and clan ---------------------------------------------------------------------

firstuse2::firstuse2()
    : DialogForm(QStringLiteral("firstuse2"), QStringLiteral("Nombre y organización"), false) {
  QWidget* w = client();
  Picture1 = PlacePicture(w, 8, 8, 137, 253, QStringLiteral("name"));
  Label1 = PlaceText(w, 160, 24, 352, 30,
                     QStringLiteral("Escribe tu nombre y tu clan (u organización)."));
  Label2 = Place<QLabel>(w, 160, 72, 233, 17, QStringLiteral("Nombre/Nick :"));
  txtNick = Place<QLineEdit>(w, 160, 90, 233, 21);
  Label3 = Place<QLabel>(w, 160, 128, 233, 17, QStringLiteral("Clan/Organización :"));
  txtClan = Place<QLineEdit>(w, 160, 146, 233, 21);
  cmdPrev = PlaceButton(w, 328, 236, 89, 25, QStringLiteral("< &Anterior"));
  cmdNext = PlaceButton(w, 423, 236, 89, 25, QStringLiteral("&Siguiente >"));
  Label2->setBuddy(txtNick);
  Label3->setBuddy(txtClan);
  setDefaultButton(cmdNext);
  connect(cmdPrev, &QPushButton::clicked, this, &firstuse2::cmdPrev_Click);
  connect(cmdNext, &QPushButton::clicked, this, &firstuse2::cmdNext_Click);
  setFixedClientSize(kPageWidth, kPageHeight);
  txtNick->setFocus();
}

void firstuse2::cmdPrev_Click() {
  MoveOn(this, QStringLiteral("firstuse1"));
}

void firstuse2::cmdNext_Click() {
  const NameEntry entry{txtNick->text().toStdString(), txtClan->text().toStdString()};
  if (const auto refusal = CheckName(entry)) {
    ui::MsgBox(QString::fromStdString(refusal->text), ui::vbOKOnly,
               QString::fromStdString(refusal->title));
    return;
  }
  WriteAll(NameWrites(entry));
  MoveOn(this, QStringLiteral("firstuseconfig"));
}

// -- firstusedone: completion ---------------------------------------------------------------------

firstusedone::firstusedone()
    : DialogForm(QStringLiteral("firstusedone"), QStringLiteral("Configuración "), false) {
  QWidget* w = client();
  Picture1 = PlacePicture(w, 8, 8, 0, 0, QStringLiteral("done"));
  Label1 = PlaceText(w, 160, 20, 352, 28, QStringLiteral("Completado"));
  QFont heading = Label1->font();
  heading.setPixelSize(18);
  heading.setBold(true);
  Label1->setFont(heading);
  Label2 = PlaceText(w, 160, 64, 352, 34,
                     QStringLiteral("La configuración del Tovik se ha completado con éxito."));
  Label3 = PlaceText(w, 160, 104, 352, 20, QStringLiteral("Ahora se ejecutará el Tovik."));
  cmdFinish = PlaceButton(w, 423, 236, 89, 25, QStringLiteral("&Terminar"));
  setDefaultButton(cmdFinish);
  connect(cmdFinish, &QPushButton::clicked, this, &firstusedone::cmdFinish_Click);
  setFixedClientSize(kPageWidth, kPageHeight);
  cmdFinish->setFocus();
}

void firstusedone::cmdFinish_Click() {
  StoredPaths stored;
  stored.maps = ui::BytesFromText(ui::ReadSetting(ini::kMaps));
  stored.tfc = ui::ReadSetting(ini::kTfc).toStdString();
  if (TfcInstalled(stored.tfc))
    stored.tfcmaps = ui::BytesFromText(ui::ReadSetting(ini::kTfcmaps));
  stored.program = ui::BytesFromText(ui::ReadSetting(ini::kProgram));
  WriteAll(CompletionWrites(stored));
  // This page goes first; the main window follows within the same click.
  ui::Forms::current().unload(this);
  ui::Forms::current().show(QStringLiteral("sp"));
}

}  // namespace tovik::setup
