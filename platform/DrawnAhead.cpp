#include "platform/DrawnAhead.h"

#include <QByteArray>
#include <QList>
#include <QResource>
#include <cstring>

namespace platform {

DrawnAhead LoadDrawnAhead(const QString& name) {
    const QResource resource(QStringLiteral(":/pictures/%1.raw").arg(name));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const auto* data = reinterpret_cast<const char*>(resource.data());
    const qsizetype size = resource.size();
    const char* const end = static_cast<const char*>(std::memchr(data, '\n', size_t(size)));
    if (!end)
        return {};
    // "WIDTH HEIGHT FORMAT LOOK"
    const QByteArray header(data, end - data);
    const QList<QByteArray> fields = header.split(' ');
    if (fields.size() < 4)
        return {};
    const int width = fields[0].toInt();
    const int height = fields[1].toInt();
    const auto format = QImage::Format(fields[2].toInt());
    const char* const pixels = end + 1;
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (width <= 0 || height <= 0 || rowBytes * height != data + size - pixels ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        return {};
    }
    DrawnAhead picture{
        QImage(width, height, format),
        QString::fromUtf8(header.mid(fields[0].size() + fields[1].size() + fields[2].size() + 3))};
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.image.scanLine(y), pixels + y * rowBytes, size_t(rowBytes));
    return picture;
}

}  // namespace platform
