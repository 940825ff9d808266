// The maker's web address, opened by the web button of both front ends.
#pragma once

namespace core {

// Fixed here, never built from input.
inline constexpr char kWebSiteAddress[] = "https://www.korvanet.example/tintalo";

}  // namespace core
