#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace tovik::ui {

void ApplyLook() {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(fusion);
  }
  QFont font = QApplication::font();
  // Narrow sans-serif faces first: the captions were measured for such a face.
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans Condensed"),
                    font.family()});
  font.setPixelSize(11);
  QApplication::setFont(font);
  // Tight box-to-caption spacing, as the design sizes assume.
  qApp->setStyleSheet(QStringLiteral("QCheckBox, QRadioButton { spacing: 3px; }"));
}

}  // namespace tovik::ui
