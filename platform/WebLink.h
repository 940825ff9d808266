// The link to the maker's web site, opened in the user's default browser.
#pragma once

#include "core/WebSite.h"

namespace platform {

using core::kWebSiteAddress;

// Asks the desktop to open kWebSiteAddress. When that fails, one line on standard error says
// so, with the desktop's own reason folded into it, and the result is false.
bool OpenWebSite();

}  // namespace platform
