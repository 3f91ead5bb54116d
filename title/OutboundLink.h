#pragma once

#include <string>

// Leaving the game for an outside page: the address is the build's setting
// of that name (never written into a scene) and opens in the browser or the
// store app through the platform's URL opener.
namespace OutboundLink {

// The address the build names `pageName` (empty, logged, when none).
std::string Address(const std::string& pageName);
// Opens an address; false (logged) when it is empty or refused.
bool Open(const std::string& url);

} // namespace OutboundLink
