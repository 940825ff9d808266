// The program's icon: a colour wheel with an eyedropper across it.
#pragma once

#include <QIcon>
#include <QImage>

namespace platform {

// The icon in the device pixels of every requested size and screen scale, so it is crisp at
// any scale. It is the same picture as the desktop icon (the SVG file installed beside the
// desktop entry). The sizes window managers get at scales 1 and 2 are pictures
// (data/pictures/AppIconSIDE.png); other sizes are drawn when asked for.
QIcon AppIcon();

// The icon drawn in a square of side device pixels, never taken from a picture.
QImage DrawAppIcon(int side);

}  // namespace platform
