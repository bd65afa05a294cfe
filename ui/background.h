// SPDX-License-Identifier: GPL-3.0-or-later
// File-system questions that may take long, asked away from the window's thread. A question
// about a folder on a network share that has died never returns; the window must not be the
// one that waits for it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <thread>
#include <utility>

namespace tovik::ui {

namespace detail {
// Queues `task` to run on the window's thread, through its event loop; dropped once the
// application has gone.
void PostToWindowThread(std::function<void()> task);
// Makes sure tasks can be posted (called on the window's thread).
void PrepareWindowThread();
}  // namespace detail

// Runs `work` on a thread of its own and hands its result to `done` on the window's thread,
// through the event loop, if `context` still exists then. Work that never returns keeps only
// its own thread.
template <class Work, class Done>
void RunInBackground(QObject* context, Work work, Done done) {
  detail::PrepareWindowThread();
  QPointer<QObject> guard(context);
  std::thread([work = std::move(work), done = std::move(done), guard]() mutable {
    auto result = work();
    detail::PostToWindowThread(
        [done = std::move(done), guard, result = std::move(result)]() mutable {
          if (guard) done(std::move(result));
        });
  }).detach();
}

}  // namespace tovik::ui
