// What screen readers see of the window's own controls (swatches, pictures, the magnifier):
// their role, their German name and, for a swatch, its colour as the value ("#336699").
#pragma once

namespace ui {

// The widget property that holds the accessible role (a QAccessible::Role) of such a control.
inline constexpr char kAccessibleRoleProperty[] = "tintaloAccessibleRole";

// Installs the interfaces of these controls; call before the first control is built. Later
// calls do nothing.
void InstallAccessibility();

}  // namespace ui
