// Pictures drawn ahead and built into the program: the resources :/pictures/NAME.raw, made at
// build time from data/pictures/NAME.png by tools/raw_picture. Raw pixels need neither a PNG
// decoder nor image plug-ins.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

struct DrawnAhead {
    QImage image;   // null: no such picture
    int width = 0;  // as shown: the image's last column repeats up to this width
    QString look;   // what its pixels depend on besides the drawing, as written when drawn
};

DrawnAhead LoadDrawnAhead(const QString& name);

}  // namespace platform
