// SPDX-License-Identifier: GPL-3.0-or-later
// File-system questions that may take long, asked away from the window's thread. A question
// about a folder on a network share that has died never returns; the window must not be the
// one that waits for it.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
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

// Runs `work` on a thread of its own and waits for its result at most `limit`, for a question
// that nearly always answers at once (a folder's listing) but may never answer (a dead share):
// the result, or std::nullopt when none has come by then. A result that comes later goes to
// `late` on the window's thread, through the event loop, if `context` still exists then.
template <class Work, class Late>
auto AskInBackground(QObject* context, Work work, std::chrono::milliseconds limit, Late late)
    -> std::optional<std::invoke_result_t<Work&>> {
  using Answer = std::invoke_result_t<Work&>;
  struct Shared {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<Answer> answer;
    bool givenUp = false;
  };
  detail::PrepareWindowThread();
  const auto shared = std::make_shared<Shared>();
  QPointer<QObject> guard(context);
  std::thread([work = std::move(work), late = std::move(late), guard, shared]() mutable {
    Answer answer = work();
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (!shared->givenUp) {
      shared->answer = std::move(answer);
      shared->answered.notify_all();
      return;
    }
    lock.unlock();
    detail::PostToWindowThread(
        [late = std::move(late), guard, answer = std::move(answer)]() mutable {
          if (guard) late(std::move(answer));
        });
  }).detach();
  std::unique_lock<std::mutex> lock(shared->mutex);
  if (!shared->answered.wait_for(lock, limit, [&] { return shared->answer.has_value(); })) {
    shared->givenUp = true;
    return std::nullopt;
  }
  return std::move(shared->answer);
}

}  // namespace tovik::ui
