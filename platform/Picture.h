// A picture built into the program from data/pictures (cmake/Pictures.cmake).
#pragma once

#include <QImage>
#include <QString>

namespace platform {

// The picture data/pictures/NAME.png; null where there is none.
QImage BuiltInPicture(const QString& name);

}  // namespace platform
