#pragma once

#include <optional>

#include "platform/http/http_module.h"

namespace torvane {

// The answer the transfer module gives for a plain file:/// address (no host, query, dot
// segments or characters a URL would have escaped), read here so that a local configuration
// does not load curl and the libraries behind it. nullopt for any other address, and for
// anything but a regular file: those are the module's to judge.
std::optional<HttpAnswer> ReadFileAddress(const HttpRequest& request);

}  // namespace torvane
