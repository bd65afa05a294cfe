// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive tools announce for each control: the text a sighted user reads next to it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <algorithm>
#include <functional>

#include "advanced/frmAdvanced.h"
#include "launcher/sp.h"
#include "server/DM.h"
#include "setup/pickers.h"
#include "tests/support/row_name.h"
#include "tests/support/window_test.h"

namespace {

using namespace tovik;

// Written before each window loads, so every window starts from the same settings.
const std::string kConfigured = "[MISC]\r\nfirstuse=no\r\ntfc=true\r\n";

// Gives what assistive tools read as the control's name; a control with no accessible interface
// yields a marker text that matches no expected row.
QString AccessibleName(QWidget* control) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
  return node ? node->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// One row: the registered window name, a function that picks the control out of the loaded window,
// and the exact text it must be announced by.
struct NameRow {
  const char* name;
  const char* window;
  std::function<QWidget*(ui::Form*)> control;
  const char* announced;
};

// Adapts a picker written for window class W to the table's Form signature by casting the loaded
// window to W before picking.
template <class W>
std::function<QWidget*(ui::Form*)> Control(QWidget* (*pick)(W*)) {
  return [pick](ui::Form* form) { return pick(qobject_cast<W*>(form)); };
}

// The last two rows use the same PickerForm under two registered names: one keeps its own caption,
// the other has its caption set as an opener would, and in both the folder list must be named
// after the current caption.
const NameRow kNames[] = {
    {"sp map box", "sp",
     Control<launcher::sp>([](launcher::sp* w) -> QWidget* { return w->txtSelMap; }), "Mapa : "},
    {"sp map list", "sp",
     Control<launcher::sp>([](launcher::sp* w) -> QWidget* { return w->dirFichiers; }),
     "Mapas disponibles"},
    {"sp additional parameters", "sp",
     Control<launcher::sp>([](launcher::sp* w) -> QWidget* { return w->parameters; }),
     "Comandos adicionales"},
    {"sp difficulty", "sp",
     Control<launcher::sp>([](launcher::sp* w) -> QWidget* { return w->cmbDifficult; }),
     "Single player"},
    {"sp switch preview", "sp",
     Control<launcher::sp>([](launcher::sp* w) -> QWidget* { return w->txtCommand; }),
     "L\u00ednea de comandos"},
    {"DM map list", "DM", Control<server::DM>([](server::DM* w) -> QWidget* { return w->maps; }),
     "Selecci\u00f3n del primer mapa"},
    {"advanced typed skill", "frmAdvanced",
     Control<advanced::frmAdvanced>(
         [](advanced::frmAdvanced* w) -> QWidget* { return w->Skill->lineEdit(); }),
     "Elige tu nivel :"},
    {"advanced resolution list", "frmAdvanced",
     Control<advanced::frmAdvanced>(
         [](advanced::frmAdvanced* w) -> QWidget* { return w->lstResol; }),
     "Resolution"},
    {"picker folder list with its own caption", "configtfc",
     Control<setup::PickerForm>([](setup::PickerForm* w) -> QWidget* { return w->rep; }),
     "Configuraci\u00f3n inicial - directorio de mapas de TFC"},
    {"picker folder list with the opener's caption", "DirMapsTFC",
     Control<setup::PickerForm>([](setup::PickerForm* w) -> QWidget* {
       // The caption is changed before the control is returned, so the name is read after the
       // change.
       w->setWindowTitle(QStringLiteral("D\u00f3nde tienes los mapas de TFC ?"));
       return w->rep;
     }),
     "D\u00f3nde tienes los mapas de TFC ?"},
};

// WindowTest gives each row a fresh registry and program folder.
class AccessibleNames : public test::WindowTest, public ::testing::WithParamInterface<NameRow> {};

TEST_P(AccessibleNames, ControlIsAnnouncedByTheTextBesideIt) {
  writeIni(kConfigured);
  ui::Form* window = forms->loadByName(GetParam().window);
  ASSERT_NE(window, nullptr);
  QWidget* control = GetParam().control(window);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(AccessibleName(control).toStdString(), GetParam().announced);
}

// RowName turns each row's name into the test name, replacing every character that is not a letter
// or digit, so "sp map box" becomes sp_map_box.
INSTANTIATE_TEST_SUITE_P(Rows, AccessibleNames, ::testing::ValuesIn(kNames), test::RowName());

// Every control a player can act on, in every window, has a name to be announced by.
void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed) {
  // Roles a player can act on; nodes with other roles are walked through but need no name.
  static const QAccessible::Role kControls[] = {
      QAccessible::EditableText, QAccessible::List,   QAccessible::Tree,
      QAccessible::ComboBox,     QAccessible::Slider, QAccessible::CheckBox,
      QAccessible::RadioButton,  QAccessible::Button, QAccessible::PageTabList};
  // trimmed() makes a name of only spaces count as missing.
  if (std::find(std::begin(kControls), std::end(kControls), node->role()) != std::end(kControls) &&
      node->text(QAccessible::Name).trimmed().isEmpty()) {
    // The class name and object name identify the unnamed control in the failure text; a node with
    // no QObject behind it is listed as "?".
    const QObject* object = node->object();
    unnamed << (object ? QString::fromLatin1(object->metaObject()->className()) + " " +
                             object->objectName()
                       : QStringLiteral("?"));
  }
  // A combo box's drop-down list is part of the combo box.
  if (node->role() == QAccessible::ComboBox) {
    // Only the combo box's editable text child is checked; its other children are skipped because
    // they belong to the combo box.
    for (int i = 0; i < node->childCount(); ++i)
      if (QAccessibleInterface* child = node->child(i);
          child && child->role() == QAccessible::EditableText)
        CollectUnnamed(child, unnamed);
    return;
  }
  // Every other node is searched depth first through all its children.
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface* child = node->child(i)) CollectUnnamed(child, unnamed);
}

class AllWindows : public test::WindowTest {};

TEST_F(AllWindows, EveryControlHasAName) {
  writeIni(kConfigured);
  // Each registered window is loaded in turn, and a failure names the window, so one test covers
  // windows added later too.
  for (const QString& name : forms->registered()) {
    ui::Form* window = forms->loadByName(name);
    ASSERT_NE(window, nullptr) << name.toStdString();
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    EXPECT_TRUE(unnamed.isEmpty())
        << name.toStdString() << ": " << unnamed.join(QStringLiteral(", ")).toStdString();
  }
}

}  // namespace
