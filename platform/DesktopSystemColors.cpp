#include "platform/DesktopSystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <optional>

namespace platform {
namespace {

struct Role {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

std::optional<Role> RoleOf(int index) {
    constexpr auto A = QPalette::Active;
    switch (index) {
        case 0:
            return Role{A, QPalette::Button};  // scroll bar
        case 2:                                // active caption
        case 13:                               // highlight
        case 29:
            return Role{A, QPalette::Highlight};  // menu highlight
        case 4:                                   // menu
        case 30:
            return Role{A, QPalette::Window};  // menu bar
        case 5:
            return Role{A, QPalette::Base};  // window
        case 7:
            return Role{A, QPalette::WindowText};  // menu text
        case 8:
            return Role{A, QPalette::Text};  // window text
        case 9:                              // caption text
        case 14:
            return Role{A, QPalette::HighlightedText};  // highlight text
        case 15:
            return Role{A, QPalette::Button};  // button face
        case 16:
            return Role{A, QPalette::Mid};  // button shadow
        case 17:
            return Role{QPalette::Disabled, QPalette::Text};  // grey text
        case 18:
            return Role{A, QPalette::ButtonText};  // button text
        // Inactive caption text is the background of the read-only notation edits; newer
        // desktops make it black, which would hide their text. The button face keeps them
        // readable.
        case 19:
            return Role{A, QPalette::Button};
        case 20:
            return Role{A, QPalette::Light};  // button highlight
        case 21:
            return Role{A, QPalette::Shadow};  // 3D dark shadow
        case 22:
            return Role{A, QPalette::Midlight};  // 3D light
        case 23:
            return Role{A, QPalette::ToolTipText};  // info text
        case 24:
            return Role{A, QPalette::ToolTipBase};  // info background
        case 26:
            return Role{A, QPalette::Link};  // hot light
        default:
            return std::nullopt;
    }
}

}  // namespace

core::TColor DesktopSystemColors::Get(int index) const {
    const std::optional<Role> role = RoleOf(index);
    if (!role)
        return core::DefaultSystemColor(index);
    const QColor c = QGuiApplication::palette().color(role->group, role->role);
    return core::RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue()));
}

}  // namespace platform
