// SPDX-License-Identifier: GPL-3.0-or-later
// The checks the server configurator's two saving buttons run, in order, before tovik.cfg is
// written: the first that fails is shown and nothing is written or started.
#pragma once

#include <optional>
#include <string_view>

#include "core/common/message.h"
#include "core/server/server_script.h"

namespace tovik::server {

// "Salvar" or "Salvar y lanzar": some refusals are worded differently.
enum class ServerButton { Save, SaveAndLaunch };

// A refusal: the message, and the box the cursor goes to when one is named.
struct ServerRefusal {
  Message message;
  std::optional<ServerBox> box;
  bool operator==(const ServerRefusal&) const = default;
};

// The window's values (`options`, and the maximum ping box, which the script does not hold)
// checked for `button`; `codePage` is the one the game reads tovik.cfg in (script_encoding.h).
std::optional<ServerRefusal> CheckServerOptions(const ServerOptions& options,
                                                std::string_view maxping, ServerButton button,
                                                unsigned codePage);

}  // namespace tovik::server
