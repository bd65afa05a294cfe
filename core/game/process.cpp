// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game/process.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/common/codepage.h"
#include "core/game/plan.h"

namespace tovik {

// An empty path is false at once, and a file-system error counts as false through `ec` instead of
// throwing.
bool IsExistingFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(PathFromUtf8(path), ec);
}

bool IsUnconfiguredProgram(std::string_view program) {
  return program.empty() || program == "error" || program == "error!";
}

Result<void> ChangeDirectory(const std::string& folder) {
  std::error_code ec;
  if (folder.empty()) {
    // An empty folder gets ENOENT here instead of being passed to current_path.
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
  } else {
    std::filesystem::current_path(PathFromUtf8(folder), ec);
  }
  if (ec) return Error::FromSystem(ec, folder);
  return {};
}

Result<PreparedStart> PrepareStart(const GameStart& start) {
  // NotConfigured is decided here, before any platform code, so detail::Prepare only ever sees a
  // configured program.
  if (IsUnconfiguredProgram(start.program)) return Error::Of(Fault::NotConfigured);
  return detail::Prepare(start);
}

Result<PendingStart> BeginPrepared(const PreparedStart& prepared) {
  return detail::Launch(prepared);
}

Result<PendingStart> BeginStart(const GameStart& start) {
  Result<PreparedStart> prepared = PrepareStart(start);
  if (!prepared) return prepared.error();
  return BeginPrepared(*prepared);
}

Result<void> StartDetached(const GameStart& start) {
  Result<PendingStart> pending = BeginStart(start);
  if (!pending) return pending.error();
  return pending.value().wait();
}

PendingStart::PendingStart(Result<void> verdict) : verdict_(std::move(verdict)) {}

// The descriptor is taken and -1 is left in `other`, so that only one destructor closes it.
PendingStart::PendingStart(PendingStart&& other) noexcept
    : report_(std::exchange(other.report_, -1)),
      shown_(std::move(other.shown_)),
      fromStarter_(other.fromStarter_),
      received_(std::move(other.received_)),
      verdict_(std::move(other.verdict_)) {}

PendingStart& PendingStart::operator=(PendingStart&& other) noexcept {
  if (this != &other) {
    // The old state moves into `gone`, whose destructor closes this object's previous descriptor
    // at the end of the block.
    PendingStart gone(std::move(*this));
    report_ = std::exchange(other.report_, -1);
    shown_ = std::move(other.shown_);
    fromStarter_ = other.fromStarter_;
    received_ = std::move(other.received_);
    verdict_ = std::move(other.verdict_);
  }
  return *this;
}

namespace detail {

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), ec);
  // On failure the path comes back unchanged; otherwise it is normalised, e.g. "games/../hl.exe"
  // from /home/u gives "/home/u/hl.exe".
  return ec ? path : PathToUtf8(absolute.lexically_normal());
}

Result<void> CheckProgramFile(const std::string& program) {
  std::error_code ec;
  const std::filesystem::path path = PathFromUtf8(program);
  const std::string shown = AbsolutePath(program);
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Only a regular file passes. A folder is EISDIR, any error other than ENOENT is passed on, and
  // a missing file or any other kind of file ends as ENOENT. Every error names the absolute path.
  if (std::filesystem::is_regular_file(status)) return {};
  if (std::filesystem::is_directory(status))
    return Error::FromSystem(std::make_error_code(std::errc::is_a_directory), shown);
  if (ec && ec != std::errc::no_such_file_or_directory) return Error::FromSystem(ec, shown);
  return Error::FromSystem(std::make_error_code(std::errc::no_such_file_or_directory), shown);
}

}  // namespace detail
}  // namespace tovik
