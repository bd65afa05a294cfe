// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the core reports failure: a Result holds either a value or an Error. The core
// never words a failure; the Qt layer turns an Error into Spanish (ui/failure_text.h).
#pragma once

#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace tovik {

// What kind of failure it was. `System` carries the system's own code in Error::system; the
// others are Tovik's own refusals and checks.
enum class Fault {
  System,               // the system refused; see Error::system
  NotConfigured,        // the game's path is not set in tovik.ini
  NoWine,               // a Windows program, and no Wine to run it
  WineVariableMissing,  // a Windows program, and $WINE names a program that does not exist
  WineEnded,            // Wine ended without word from Tovik's starter that the game started
  InvalidName,          // a section or key name that the settings file could not hold
  ControlChar,          // a value holding a line break or another control character
  Semicolon,            // a value holding ";", which the game's console takes as a second command
  TooLarge,             // a file past the size Tovik reads
  NotAFile,             // a FIFO, device or socket where a file should be
  NotUnicode,           // a value with bytes that are no UTF-8, for a file kept in Unicode (UTF-16)
  CodePage,             // a value holding a character that the game's code page has no place for
};

struct Error {
  Fault fault = Fault::System;
  std::error_code system;  // the system's code, for Fault::System (and where one was seen)
  std::string subject;     // the file, folder or program concerned (UTF-8), when there is one
  std::string field;       // the value a check refused, by what holds it ("hostname"), if any

  static Error FromSystem(std::error_code code, std::string subject = {}) {
    return Error{Fault::System, code, std::move(subject), {}};
  }
  static Error FromErrno(int code, std::string subject = {}) {
    return FromSystem(std::error_code(code, std::generic_category()), std::move(subject));
  }
  static Error Of(Fault fault, std::string subject = {}) {
    return Error{fault, {}, std::move(subject), {}};
  }
};

// A value of type T or the Error that kept it from being made. A Result is not to be dropped
// unlooked-at. error() is only for a failed Result: on success it throws
// std::bad_variant_access, for Result<void> as for any other.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// Success with no value, or an Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<std::monostate, Error> state_;
};

}  // namespace tovik
