// The program's icon: a colour wheel with an eyedropper across it.
#pragma once

#include <QIcon>

namespace platform {

// The icon drawn at run time for every requested size and screen scale, so it is
// crisp at any scale. It is the same picture as the desktop icon (the SVG file
// installed beside the desktop entry).
QIcon AppIcon();

}  // namespace platform
