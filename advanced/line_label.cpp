#include "advanced/line_label.h"

#include <QMimeData>
#include <QPalette>
#include <QTextCursor>
#include <QTextOption>

namespace tovik::advanced {
namespace {

// Shown after every hyphen so that " -console" never wraps between "-" and "console"; it takes
// no room and never leaves the box.
constexpr QChar kWordJoiner(0x2060);

}  // namespace

LineLabel::LineLabel(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Reached by a click (to copy from it), never by Tab: it is a label, not a field.
  setFocusPolicy(Qt::ClickFocus);
  setTabChangesFocus(true);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, colours.color(QPalette::Window));
  setPalette(colours);
}

void LineLabel::setText(const QString& text) {
  caption_ = text;
  QString shown;
  shown.reserve(text.size() + text.count(u'-'));
  for (const QChar c : text) {
    shown += c;
    if (c == u'-') shown += kWordJoiner;
  }
  setPlainText(shown);
}

QMimeData* LineLabel::createMimeDataFromSelection() const {
  auto* copied = new QMimeData;
  copied->setText(textCursor().selectedText().remove(kWordJoiner));
  return copied;
}

}  // namespace tovik::advanced
