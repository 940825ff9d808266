// System colours of the running desktop: the application palette where a role fits,
// the core's fixed table for the rest.
#pragma once

#include "core/Color.h"

namespace platform {

class DesktopSystemColors final : public core::SystemColors {
public:
    // Reads the palette on every call, so a theme change shows at the next repaint.
    core::TColor Get(int index) const override;
};

}  // namespace platform
