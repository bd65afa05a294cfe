// Forms: the registry of Tovik's windows. Each window exists at most once and is known by
// its name, which its class declares once as `static constexpr char kName[]`; the registry
// gives the form that name. Showing loads a window (running its load steps) when it is not
// loaded, unloading discards it, hiding keeps its state. The program ends on end(), and
// otherwise when, after a handler has finished, no window is loaded any more; a game start
// still awaiting its verdict holds the end back until it has been reported.
//
// Windows are reached by their class (show<launcher::sp>()), so a window that is not
// registered cannot be named by mistake; the name-based calls are for tools and tests that go
// through every registered window, and stop the program on a name that is not registered.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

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

  // Registers window class T under its name T::kName. A name registered twice stops the program.
  template <class T>
  void add() {
    addWindow(nameOf<T>(), typeKey<T>(), [] { return new T; });
  }
  // Registers a window under a name given at run time (windows that have no class of their own).
  void add(const QString& name, Factory factory) { addWindow(name, nullptr, std::move(factory)); }

  // Loads the window if needed (running its load steps), then makes it visible and active.
  // nullptr when its own load steps unloaded it.
  template <class T>
  T* show() {
    return as<T>(showByName(nameOf<T>()));
  }
  // Loads the window if needed without showing it.
  template <class T>
  T* load() {
    return as<T>(loadByName(nameOf<T>()));
  }
  // The loaded window, or nullptr.
  template <class T>
  T* find() const {
    return as<T>(findByName(nameOf<T>()));
  }
  template <class T>
  bool isLoaded() const {
    return find<T>() != nullptr;
  }
  template <class T>
  void unload() {
    unloadByName(nameOf<T>());
  }
  template <class T>
  void hide() {
    hideByName(nameOf<T>());
  }
  // Moving on from one window to another: the successor is shown first, then the window that
  // was left is unloaded, so that the program never finds itself without a window.
  template <class T>
  T* moveTo(Form* from) {
    T* next = show<T>();
    unload(from);
    return next;
  }

  void unload(Form* form);
  // Hides a loaded window; it keeps its state. Called from a window's own load steps, it keeps
  // the window from being shown when the load ends.
  void hide(Form* form);

  // By name, for tools and tests. A name that is not registered stops the program.
  Form* showByName(const QString& name);
  Form* loadByName(const QString& name);
  Form* findByName(const QString& name) const;
  bool isLoadedByName(const QString& name) const { return findByName(name) != nullptr; }
  void unloadByName(const QString& name);
  void hideByName(const QString& name);

  bool isRegistered(const QString& name) const;
  // Names of every registered window.
  QStringList registered() const;
  // Names of the loaded windows.
  QStringList loaded() const;

  // Ends the program, closing every window at once; the end itself waits for the verdict of
  // any game start still on its way, so that a late failure is still shown.
  void end();

  // What ending the program does (the application's quit by default; tests record it).
  void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
  bool ended() const { return ended_; }

 private:
  using TypeKey = const void*;
  struct Entry {
    Factory factory;
    TypeKey type;  // the class registered under the name; nullptr for run-time windows
  };

  template <class T>
  static QString nameOf() {
    return QString::fromLatin1(T::kName);
  }
  // One address per window class, without run-time type information.
  template <class T>
  static TypeKey typeKey() {
    static const char key = 0;
    return &key;
  }
  template <class T>
  T* as(Form* form) const {
    checkType(nameOf<T>(), typeKey<T>());
    return static_cast<T*>(form);
  }

  void addWindow(const QString& name, TypeKey type, Factory factory);
  const Entry& entry(const QString& name) const;
  void checkType(const QString& name, TypeKey type) const;
  void checkForEnd();

  std::map<QString, Entry> windows_;
  std::map<QString, Form*> loaded_;
  QString loading_;
  bool hideAfterLoad_ = false;
  bool endCheckQueued_ = false;
  bool ended_ = false;
  std::function<void()> onEnd_;
};

}  // namespace tovik::ui
