// What screen readers see of the window's own controls (swatches, pictures, the magnifier):
// their role, their German name and, for a swatch, its colour as the value ("#336699").
#pragma once

#include <QAccessible>

namespace form {
struct ControlRow;
}  // namespace form

namespace ui {

// What the layout gives such a control for screen readers (TShape, TImage and TJvZoom derive
// from it): its role, whether it is a swatch of a keyboard focus group, and its row, whose
// keys it offers as actions and describes.
struct AccessibleTraits {
    QAccessible::Role role = QAccessible::Client;
    bool grouped = false;  // a swatch of a keyboard focus group
    const form::ControlRow* row = nullptr;
};

// Installs the interfaces of these controls; call before the first control is built. Later
// calls do nothing.
void InstallAccessibility();

}  // namespace ui
