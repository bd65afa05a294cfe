#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QProxyStyle>
#include <QStyleFactory>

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

}  // namespace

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
