#include "core/game/process.h"

#include <filesystem>
#include <system_error>

#include "core/settings/codepage.h"
#include "core/game/commandline.h"

namespace tovik {

bool IsExistingFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(PathFromUtf8(path), ec);
}

StartResult ChangeDirectory(const std::string& folder) {
  StartResult result;
  std::error_code ec;
  if (folder.empty()) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
  } else {
    std::filesystem::current_path(PathFromUtf8(folder), ec);
  }
  if (ec) {
    result.error = ec.message();
    return result;
  }
  result.ok = true;
  return result;
}

StartResult StartDetached(std::string_view commandLine, WindowStyle style) {
  const ProgramAndArguments split = SplitProgram(commandLine, IsExistingFile);
  if (!IsExistingFile(split.program)) {
    StartResult result;
    result.program = split.program;
    std::error_code ec;
    const bool isFolder =
        !split.program.empty() && std::filesystem::is_directory(PathFromUtf8(split.program), ec);
    result.error = std::make_error_code(isFolder ? std::errc::is_a_directory
                                                 : std::errc::no_such_file_or_directory)
                       .message();
    return result;
  }
  return detail::Launch(split.program, split.arguments, style);
}

}  // namespace tovik
