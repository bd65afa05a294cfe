// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>

#include "ui/look.h"

namespace {

using tovik::ui::InstallQtSpanish;
using tovik::ui::InstallQtSpanishOnDemand;

struct QtText {
  const char* context;
  const char* english;
  const char* spanish;
};

// What the player sees in Qt's own dialogs and menus.
const QtText kQtTexts[] = {
    {"QFileDialog", "Look in:", "Ver en:"},  // the file dialog
    {"QFileDialog", "File &name:", "&Nombre de fichero:"},
    {"QFileDialog", "Open", "Abrir"},
    {"QAbstractFileIconProvider", "Folder", "Carpeta"},
    {"QPlatformTheme", "Cancel", "Cancelar"},  // standard buttons
    {"QPlatformTheme", "OK", "Aceptar"},
    {"QLineEdit", "&Copy", "&Copiar"},  // a text box's context menu
    {"QLineEdit", "Select All", "Seleccionar todo"},
};

QString QtOpen() {
  return QCoreApplication::translate("QFileDialog", "Open");
}

// Runs first in its own program: nothing has loaded Qt's texts yet.
TEST(LookTest, QtTextsLoadAtTheFirstContextMenu) {
  InstallQtSpanishOnDemand();
  EXPECT_EQ(QLocale().language(), QLocale::Spanish);
  QLineEdit box;
  box.show();
  QApplication::processEvents();
  EXPECT_EQ(QtOpen(), "Open") << "loaded at start-up";

  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(&box, &menu);  // the menu is made after the texts are loaded
  EXPECT_EQ(QtOpen(), "Abrir");
}

TEST(LookTest, QtTextsAreSpanish) {
  ASSERT_TRUE(InstallQtSpanish()) << "Qt's Spanish translation (qt6-translations-l10n) is missing";
  for (const QtText& text : kQtTexts)
    EXPECT_EQ(QCoreApplication::translate(text.context, text.english).toStdString(), text.spanish)
        << text.context << " / " << text.english;
  EXPECT_EQ(QLocale().language(), QLocale::Spanish);
}

// The captions were measured for Liberation Sans; Tovik takes it from the system (Debian's
// fonts-liberation2), so the windows' font must resolve to it there.
TEST(LookTest, TheWindowsFontIsLiberationSansFromTheSystem) {
  ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
      << "Liberation Sans is not installed (fonts-liberation2)";
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(QFontInfo(QLineEdit().font()).family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
