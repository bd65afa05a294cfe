// SPDX-License-Identifier: GPL-3.0-or-later
// Forms: the registry of Tovik's windows. Each window exists at most once and is known by its
// id (ui/window_ids.h), which its class declares once as `static constexpr WindowId kId`; the
// registry gives the form that id's name. Showing loads a window (running its load steps) when it
// is not loaded, unloading discards it, hiding keeps its state. The program ends on end(), and
// otherwise when, after a handler has finished, no window is loaded any more; a game start still
// awaiting its verdict holds the end back until it has been reported.
//
// A window reaches another by its id (show(windows::kSp), moveTo(windows::kDM, this)), so that
// it needs no header of the other window's folder; code that has the class at hand may use it
// (show<launcher::sp>()), which also checks that the id is registered for that class. An id or
// class that is not registered stops the program. The calls by run-time name, for tests that go
// through every registered window, are in tests/support/test_forms.h.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

#include "ui/form.h"
#include "ui/window_ids.h"

namespace tovik::ui {

class Forms : public QObject {
  Q_OBJECT

 public:
  Forms();
  ~Forms() override;

  // The registry in force (set while a Forms object exists).
  static Forms& current();

  // Registers window class T under its id T::kId. An id registered twice stops the program.
  template <class T>
  void add() {
    addWindow(nameOf<T>(), typeKey<T>(), [] { return new T; });
  }
  bool isRegistered(WindowId id) const { return isRegistered(nameOf(id)); }

  // Loads the window if needed (running its load steps), then makes it visible and active.
  // nullptr when its own load steps unloaded it.
  Form* show(WindowId id) { return showByName(nameOf(id)); }
  // Loads the window if needed without showing it.
  Form* load(WindowId id) { return loadByName(nameOf(id)); }
  // The loaded window, or nullptr.
  Form* find(WindowId id) const { return findByName(nameOf(id)); }
  bool isLoaded(WindowId id) const { return find(id) != nullptr; }
  void unload(WindowId id) { unloadByName(nameOf(id)); }
  void hide(WindowId id) { hideByName(nameOf(id)); }
  // Moving on from one window to another: the successor is shown first, then the window that
  // was left is unloaded, so that the program never finds itself without a window.
  Form* moveTo(WindowId id, Form* from) {
    Form* next = show(id);
    unload(from);
    return next;
  }

  // The same for a window whose class is at hand, returned as that class.
  template <class T>
  T* show() {
    return as<T>(show(T::kId));
  }
  template <class T>
  T* load() {
    return as<T>(load(T::kId));
  }
  template <class T>
  T* find() const {
    return as<T>(find(T::kId));
  }
  template <class T>
  bool isLoaded() const {
    return find<T>() != nullptr;
  }
  template <class T>
  void unload() {
    unload(T::kId);
  }
  template <class T>
  void hide() {
    hide(T::kId);
  }
  template <class T>
  T* moveTo(Form* from) {
    return as<T>(moveTo(T::kId, from));
  }

  void unload(Form* form);
  // Hides a loaded window; it keeps its state. Called from a window's own load steps, it keeps
  // the window from being shown when the load ends.
  void hide(Form* form);

  // Ends the program, closing every window at once; the end itself waits for the verdict of
  // any game start still on its way, so that a late failure is still shown.
  void end();

  // What ending the program does (the application's quit by default; tests record it).
  void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
  bool ended() const { return ended_; }

 protected:
  using Factory = std::function<Form*()>;

  // By run-time name: the registry's own way, and tests' (tests/support/test_forms.h). A name
  // that is not registered stops the program.
  // Registers a window under a name given at run time (windows that have no class of their own).
  void add(const QString& name, Factory factory) { addWindow(name, nullptr, std::move(factory)); }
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

 private:
  using TypeKey = const void*;
  struct Entry {
    Factory factory;
    TypeKey type;  // the class registered under the name; nullptr for run-time windows
  };

  static QString nameOf(WindowId id) { return QString::fromLatin1(id.name); }
  template <class T>
  static QString nameOf() {
    return nameOf(T::kId);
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
