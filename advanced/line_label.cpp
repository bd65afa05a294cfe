// SPDX-License-Identifier: GPL-3.0-or-later
#include "advanced/line_label.h"

#include <QAccessibleWidget>
#include <QMimeData>
#include <QPalette>
#include <QTextCursor>
#include <QTextOption>
#include <algorithm>

namespace tovik::advanced {
namespace {

// Shown in place of every hyphen so that " -console" never wraps between "-" and "console". It
// looks like the hyphen and takes its one place, so the caret has no invisible stops and a
// place in the box is a place in the line.
constexpr QChar kNonBreakingHyphen(0x2011);

// What assistive tools read of a command line: the line exactly as set (the hyphens, and a line
// break as the line holds it), with the box's own caret, selection and character places.
class LineLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LineLabelAccessible(LineLabel* label)
      : QAccessibleWidget(label, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return label()->text();
    return QAccessibleWidget::text(t);
  }

  // The viewport and scroll bars are the box's own parts, not controls of their own.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  // Selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    const QTextCursor cursor = label()->textCursor();
    const bool has = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = has ? label()->toLine(cursor.selectionStart()) : 0;
    *endOffset = has ? label()->toLine(cursor.selectionEnd()) : 0;
  }
  int selectionCount() const override { return label()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex != 0) return;
    QTextCursor cursor = label()->textCursor();
    cursor.clearSelection();
    label()->setTextCursor(cursor);
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    QTextCursor cursor = label()->textCursor();
    cursor.setPosition(box(startOffset));
    cursor.setPosition(box(endOffset), QTextCursor::KeepAnchor);
    label()->setTextCursor(cursor);
  }

  // Caret.
  int cursorPosition() const override { return label()->toLine(label()->textCursor().position()); }
  void setCursorPosition(int position) override {
    QTextCursor cursor = label()->textCursor();
    cursor.setPosition(box(position));
    label()->setTextCursor(cursor);
  }

  // Text.
  QString text(int startOffset, int endOffset) const override {
    const int start = clamp(startOffset);
    return label()->text().mid(start, std::max(0, clamp(endOffset) - start));
  }
  int characterCount() const override { return static_cast<int>(label()->text().size()); }

  // Places on the screen.
  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return {};
    QTextCursor cursor(label()->document());
    cursor.setPosition(box(offset));
    const QRect before = label()->cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QRect after = label()->cursorRect(cursor);
    const int width = after.top() == before.top() ? after.left() - before.left() : 1;
    const QRect place(before.left(), before.top(), std::max(width, 1), before.height());
    return {label()->viewport()->mapToGlobal(place.topLeft()), place.size()};
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = label()->viewport()->mapFromGlobal(point);
    if (!label()->viewport()->rect().contains(local)) return -1;
    return label()->toLine(label()->cursorForPosition(local).position());
  }
  // Brings the text into view by putting the caret at its start (the box scrolls to its caret).
  void scrollToSubstring(int startIndex, int) override { setCursorPosition(startIndex); }
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  LineLabel* label() const { return static_cast<LineLabel*>(widget()); }
  int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
  int box(int offset) const { return label()->toBox(clamp(offset)); }
};

QAccessibleInterface* LineLabelInterface(const QString&, QObject* object) {
  if (auto* label = qobject_cast<LineLabel*>(object)) return new LineLabelAccessible(label);
  return nullptr;
}

}  // namespace

LineLabel::LineLabel(QWidget* parent) : QPlainTextEdit(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(LineLabelInterface);
    return true;
  }();
  (void)factoryInstalled;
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
  QString shown = text;
  shown.replace(u'-', kNonBreakingHyphen);
  setPlainText(shown);
}

QMimeData* LineLabel::createMimeDataFromSelection() const {
  // Taken from the caption by position: the hyphens as they are, and a line break as the line
  // holds it rather than the box's paragraph separator.
  const QTextCursor cursor = textCursor();
  const int start = toLine(cursor.selectionStart());
  auto* copied = new QMimeData;
  copied->setText(caption_.mid(start, toLine(cursor.selectionEnd()) - start));
  return copied;
}

namespace {
// The length of the caption's character at `place` as the box shows it: CR LF is one.
int Step(const QString& caption, qsizetype place) {
  return caption[place] == u'\r' && place + 1 < caption.size() && caption[place + 1] == u'\n' ? 2
                                                                                              : 1;
}
}  // namespace

int LineLabel::toLine(int boxPlace) const {
  qsizetype line = 0;
  for (int place = 0; place < boxPlace && line < caption_.size(); ++place)
    line += Step(caption_, line);
  return static_cast<int>(line);
}

int LineLabel::toBox(int linePlace) const {
  int place = 0;
  for (qsizetype line = 0; line < linePlace && line < caption_.size(); ++place)
    line += Step(caption_, line);
  return place;
}

}  // namespace tovik::advanced
