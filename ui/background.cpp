// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/background.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <mutex>

namespace tovik::ui::detail {
namespace {

std::mutex& MailboxMutex() {
  static std::mutex mutex;
  return mutex;
}

// Lives on the window's thread for as long as the application; results are posted to it. It
// forgets itself under the lock before it goes, so that no thread posts to it afterwards.
class Mailbox final : public QObject {
 public:
  using QObject::QObject;
  ~Mailbox() override {
    const std::lock_guard<std::mutex> lock(MailboxMutex());
    current = nullptr;
  }
  static Mailbox* current;
};

Mailbox* Mailbox::current = nullptr;

}  // namespace

void PrepareWindowThread() {
  const std::lock_guard<std::mutex> lock(MailboxMutex());
  if (!Mailbox::current && QCoreApplication::instance())
    Mailbox::current = new Mailbox(QCoreApplication::instance());
}

void PostToWindowThread(std::function<void()> task) {
  const std::lock_guard<std::mutex> lock(MailboxMutex());
  if (Mailbox::current)
    QMetaObject::invokeMethod(Mailbox::current, std::move(task), Qt::QueuedConnection);
}

}  // namespace tovik::ui::detail
