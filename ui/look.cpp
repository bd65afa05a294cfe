// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/look.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace tovik::ui {
namespace {

// Fusion, with the tight box-to-caption spacing that the design sizes assume.
class TovikStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Qt's Spanish texts, with the file-type words of the file dialog's list ("Folder"), which
// Qt's translation keeps under the file dialog's own name.
class QtSpanish : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    QString text = QTranslator::translate(context, source, disambiguation, n);
    if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
      text = QTranslator::translate("QFileDialog", source, nullptr, n);
    return text;
  }
};

}  // namespace

bool InstallQtSpanish() {
  // Tovik speaks Spanish whatever the system's language is: dates and sizes in the file dialog
  // too. (Tovik's own numbers never go through the locale.)
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  QLocale::setDefault(spanish);
  static QtSpanish translator;
  static bool installed = false;
  if (installed) return true;
  if (!translator.load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  installed = QCoreApplication::installTranslator(&translator);
  return installed;
}

namespace {

// Installs Qt's Spanish texts just before Qt first shows a context menu, then leaves. (The file
// dialog, made by Tovik itself, installs them before it is made.)
class QtSpanishOnDemand : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ContextMenu) {
      InstallQtSpanish();
      deleteLater();
      QCoreApplication::instance()->removeEventFilter(this);
    }
    return false;
  }
};

}  // namespace

void InstallQtSpanishOnDemand() {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  QCoreApplication* application = QCoreApplication::instance();
  application->installEventFilter(new QtSpanishOnDemand(application));
}

void ApplyLook() {
  QApplication::setStyle(new TovikStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  QFont font = QApplication::font();
  // Narrow sans-serif faces first: the captions were measured for such a face.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans Condensed"),
                    font.family()});
  font.setPixelSize(11);
  QApplication::setFont(font);
}

}  // namespace tovik::ui
