// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms.h"

#include <QCoreApplication>
#include <QTimer>

#include "ui/game.h"

namespace tovik::ui {
namespace {
// One registry at a time: set by the constructor and cleared by the destructor only while it still
// points at that object.
Forms* g_current = nullptr;
}

// By default ending quits the application's event loop; setOnEnd replaces this.
Forms::Forms() : onEnd_([] { QCoreApplication::quit(); }) {
  Q_ASSERT(!g_current);
  g_current = this;
}

Forms::~Forms() {
  for (auto& [name, form] : loaded_) {
    // Marked so that the form's closeEvent accepts instead of asking this dying registry to unload
    // it.
    form->closingByForms_ = true;
    delete form;
  }
  loaded_.clear();
  if (g_current == this) g_current = nullptr;
}

Forms& Forms::current() {
  Q_ASSERT(g_current);
  return *g_current;
}

void Forms::addWindow(const QString& name, TypeKey type, Factory factory) {
  // An empty name or a second registration under the same name is fatal.
  if (name.isEmpty() || isRegistered(name))
    qFatal("Forms: window name \"%s\" is empty or registered twice", qPrintable(name));
  windows_[name] = Entry{std::move(factory), type};
}

const Forms::Entry& Forms::entry(const QString& name) const {
  const auto it = windows_.find(name);
  if (it == windows_.end()) qFatal("Forms: no window is registered as \"%s\"", qPrintable(name));
  return it->second;
}

// Type keys are addresses of per-class statics; run-time windows carry nullptr, so a typed access
// to one fails here.
void Forms::checkType(const QString& name, TypeKey type) const {
  if (entry(name).type != type)
    qFatal("Forms: the window registered as \"%s\" is of another class", qPrintable(name));
}

bool Forms::isRegistered(const QString& name) const {
  return windows_.count(name) > 0;
}

QStringList Forms::registered() const {
  QStringList names;
  for (const auto& [name, window] : windows_) names << name;
  return names;
}

Form* Forms::findByName(const QString& name) const {
  // Called for its check alone: an unregistered name is fatal even when only asking whether it is
  // loaded.
  entry(name);
  const auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second;
}

Form* Forms::loadByName(const QString& name) {
  if (Form* form = findByName(name)) return form;
  Form* form = entry(name).factory();
  // The form is entered in loaded_ before load() runs, so its own load steps find it and can hide
  // or unload it.
  form->name_ = name;
  form->setObjectName(name);
  form->owner_ = this;
  loaded_[name] = form;
  // Load steps may load other windows; the outer loading_ and hideAfterLoad_ are kept and
  // restored, so a hide during an inner load marks only the inner window.
  const QString outer = loading_;
  const bool outerHide = hideAfterLoad_;
  loading_ = name;
  hideAfterLoad_ = false;
  form->load();
  const bool hidden = hideAfterLoad_;
  loading_ = outer;
  hideAfterLoad_ = outerHide;
  // Stored on the form so that showByName can honour it after this returns.
  form->setProperty("tovikHiddenByLoad", hidden);
  return form;
}

Form* Forms::showByName(const QString& name) {
  const bool wasLoaded = isLoadedByName(name);
  Form* form = loadByName(name);
  // Load steps that unloaded the window erased it from loaded_; the pointer is not shown.
  if (!isLoadedByName(name)) return nullptr;  // its load steps unloaded it
  // Only a fresh load honours the hidden mark; showing an already loaded window shows it anyway.
  if (!wasLoaded && form->property("tovikHiddenByLoad").toBool()) return form;
  // Fitting and placing happen on the first show only; later shows keep the window where it was.
  if (!form->placed_) {
    form->ensurePolished();
    form->fitCaptions();
    form->adjustSize();
    form->placeOnShow();
    form->placed_ = true;
  }
  form->show();
  // A splash screen neither takes the focus nor needs raising: asking costs start-up time.
  if ((form->windowFlags() & Qt::WindowType_Mask) != Qt::SplashScreen) {
    form->raise();
    form->activateWindow();
  }
  return form;
}

void Forms::unloadByName(const QString& name) {
  if (Form* form = findByName(name)) unload(form);
}

void Forms::unload(Form* form) {
  const auto it = loaded_.find(form->formName());
  // The pointer is compared too, so a form that was unloaded and then reloaded under the same name
  // cannot remove its newer copy.
  if (it == loaded_.end() || it->second != form) return;
  loaded_.erase(it);
  form->unloading();
  // Erased first and marked closed so that closeEvent accepts without calling back into unload.
  form->closingByForms_ = true;
  form->close();
  form->deleteLater();
  // One check is queued at a time and runs after the current handler, so moveTo, which shows
  // before it unloads, never ends the program.
  if (!endCheckQueued_) {
    endCheckQueued_ = true;
    QTimer::singleShot(0, this, &Forms::checkForEnd);
  }
}

void Forms::hideByName(const QString& name) {
  if (Form* form = findByName(name)) hide(form);
}

void Forms::hide(Form* form) {
  // Marks the window whose load steps are running so that showByName leaves it hidden.
  if (form->formName() == loading_) hideAfterLoad_ = true;
  form->hide();
}

void Forms::end() {
  // Moved out first so that anything closed in the loop finds the registry already empty.
  auto forms = std::move(loaded_);
  loaded_.clear();
  for (auto& [name, form] : forms) {
    form->closingByForms_ = true;
    form->close();
    form->deleteLater();
  }
  // A check still queued then sees ended_ and does not end a second time.
  ended_ = true;
  // A game start still on its way may yet fail: the program ends once it has said so.
  WhenNoStartPending(onEnd_);
}

QStringList Forms::loaded() const {
  QStringList names;
  for (const auto& [name, form] : loaded_) names << name;
  return names;
}

void Forms::checkForEnd() {
  endCheckQueued_ = false;
  // Unloading the last window queues this; with loaded_ empty and no earlier end, end() runs.
  if (loaded_.empty() && !ended_) end();
}

}  // namespace tovik::ui
