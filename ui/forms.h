// Forms: the registry of Tovik's windows. Each window exists at most once and is known by
// its name; showing loads it (running its load steps) when it is not loaded, unloading
// discards it, hiding keeps its state. The program ends at once on end(), and otherwise when,
// after a handler has finished, no window is loaded any more.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "ui/form.h"

namespace tovik::ui {

class Forms : public QObject {
  Q_OBJECT

 public:
  using Factory = std::function<Form*()>;

  Forms();
  ~Forms() override;

  // The registry in force (set while a Forms object exists).
  static Forms& current();

  void add(const QString& name, Factory factory);
  bool isRegistered(const QString& name) const;
  // Names of every registered window.
  QStringList registered() const;

  // Loads the window if needed (running its load steps), then makes it visible and active.
  Form* show(const QString& name);
  // Loads the window if needed without showing it.
  Form* load(const QString& name);
  // The loaded window, or nullptr.
  Form* find(const QString& name) const;
  template <class T>
  T* find(const QString& name) const {
    return qobject_cast<T*>(find(name));
  }
  bool isLoaded(const QString& name) const { return find(name) != nullptr; }

  void unload(const QString& name);
  void unload(Form* form);
  // Hides a loaded window; it keeps its state. Called from a window's own load steps, it keeps
  // the window from being shown when the load ends.
  void hide(const QString& name);
  void hide(Form* form);

  // Ends the program at once, closing every window.
  void end();

  // Names of the loaded windows.
  QStringList loaded() const;

  // What ending the program does (the application's quit by default; tests record it).
  void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
  bool ended() const { return ended_; }

 private:
  void checkForEnd();

  std::map<QString, Factory> factories_;
  std::map<QString, Form*> loaded_;
  QString loading_;
  bool hideAfterLoad_ = false;
  bool endCheckQueued_ = false;
  bool ended_ = false;
  std::function<void()> onEnd_;
};

}  // namespace tovik::ui
