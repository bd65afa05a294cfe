#include "ui/forms.h"

#include <QCoreApplication>
#include <QTimer>

namespace tovik::ui {
namespace {
Forms* g_current = nullptr;
}

Forms::Forms() : onEnd_([] { QCoreApplication::quit(); }) {
  Q_ASSERT(!g_current);
  g_current = this;
}

Forms::~Forms() {
  for (auto& [name, form] : loaded_) {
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

void Forms::add(const QString& name, Factory factory) {
  factories_[name] = std::move(factory);
}

bool Forms::isRegistered(const QString& name) const {
  return factories_.count(name) > 0;
}

QStringList Forms::registered() const {
  QStringList names;
  for (const auto& [name, factory] : factories_) names << name;
  return names;
}

Form* Forms::find(const QString& name) const {
  const auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second;
}

Form* Forms::load(const QString& name) {
  if (Form* form = find(name)) return form;
  const auto factory = factories_.find(name);
  Q_ASSERT_X(factory != factories_.end(), "Forms::load", qPrintable(name));
  if (factory == factories_.end()) return nullptr;
  Form* form = factory->second();
  form->owner_ = this;
  loaded_[name] = form;
  const QString outer = loading_;
  const bool outerHide = hideAfterLoad_;
  loading_ = name;
  hideAfterLoad_ = false;
  form->load();
  const bool hidden = hideAfterLoad_;
  loading_ = outer;
  hideAfterLoad_ = outerHide;
  form->setProperty("tovikHiddenByLoad", hidden);
  return form;
}

Form* Forms::show(const QString& name) {
  const bool wasLoaded = isLoaded(name);
  Form* form = load(name);
  if (!form || !isLoaded(name)) return nullptr;  // its load steps unloaded it
  if (!wasLoaded && form->property("tovikHiddenByLoad").toBool()) return form;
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

void Forms::unload(const QString& name) {
  if (Form* form = find(name)) unload(form);
}

void Forms::unload(Form* form) {
  const auto it = loaded_.find(form->formName());
  if (it == loaded_.end() || it->second != form) return;
  loaded_.erase(it);
  form->unloading();
  form->closingByForms_ = true;
  form->close();
  form->deleteLater();
  if (!endCheckQueued_) {
    endCheckQueued_ = true;
    QTimer::singleShot(0, this, &Forms::checkForEnd);
  }
}

void Forms::hide(const QString& name) {
  if (Form* form = find(name)) hide(form);
}

void Forms::hide(Form* form) {
  if (form->formName() == loading_) hideAfterLoad_ = true;
  form->hide();
}

void Forms::end() {
  auto forms = std::move(loaded_);
  loaded_.clear();
  for (auto& [name, form] : forms) {
    form->closingByForms_ = true;
    form->close();
    form->deleteLater();
  }
  ended_ = true;
  onEnd_();
}

QStringList Forms::loaded() const {
  QStringList names;
  for (const auto& [name, form] : loaded_) names << name;
  return names;
}

void Forms::checkForEnd() {
  endCheckQueued_ = false;
  if (loaded_.empty() && !ended_) end();
}

}  // namespace tovik::ui
