// What screen readers see of the window's own controls (swatches, pictures, the magnifier):
// their role, their German name and, for a swatch, its colour as the value ("#336699").
#pragma once

#include <QAccessible>

namespace ui {

// What the layout gives such a control for screen readers (TShape, TImage and TJvZoom derive
// from it): its role, and whether it is a swatch of a keyboard focus group.
struct AccessibleTraits {
    QAccessible::Role role = QAccessible::Client;
    bool grouped = false;  // a swatch of a keyboard focus group
};

// Installs the interfaces of these controls; call before the first control is built. Later
// calls do nothing.
void InstallAccessibility();

}  // namespace ui
