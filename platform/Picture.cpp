#include "platform/Picture.h"

#include <QImageReader>

namespace platform {

QImage BuiltInPicture(const QString& name) {
    // Read as PNG without asking the image plugins first: asked, Qt loads every one of them.
    QImageReader reader(QStringLiteral(":/pictures/%1.png").arg(name), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace platform
