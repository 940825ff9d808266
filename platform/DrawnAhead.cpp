#include "platform/DrawnAhead.h"

#include <QByteArray>
#include <QList>
#include <QResource>
#include <cstring>
#include <memory>

namespace platform {

DrawnAhead LoadDrawnAhead(const QString& name) {
    const QResource resource(QStringLiteral(":/pictures/%1.raw").arg(name));
    if (!resource.isValid())
        return {};
    // Stored uncompressed: the bytes are the program file's own, used in place. The image
    // keeps this handle to them for as long as it or a copy of it lives.
    auto bytes = std::make_unique<QByteArray>(resource.uncompressedData());
    const char* const data = bytes->constData();
    const char* const end =
        static_cast<const char*>(std::memchr(data, '\n', size_t(bytes->size())));
    if (!end)
        return {};
    // "WIDTH HEIGHT FORMAT SHOWN LOOK"
    const QByteArray header(data, end - data);
    const QList<QByteArray> fields = header.split(' ');
    if (fields.size() < 5)
        return {};
    const int width = fields[0].toInt();
    const int height = fields[1].toInt();
    const auto format = QImage::Format(fields[2].toInt());
    const int shown = fields[3].toInt();
    const char* pixels = end + 1;
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (width <= 0 || height <= 0 || shown < width ||
        rowBytes * height != data + bytes->size() - pixels ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        return {};
    }
    // The header's padding keeps the pixels aligned, unless the resource itself is not.
    if (reinterpret_cast<quintptr>(pixels) % 4 != 0) {
        bytes = std::make_unique<QByteArray>(pixels, rowBytes * height);
        pixels = bytes->constData();
    }
    DrawnAhead picture;
    picture.width = shown;
    picture.look = QString::fromUtf8(
        header.mid(fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() + 4)
            .trimmed());
    picture.image = QImage(
        reinterpret_cast<const uchar*>(pixels), width, height, rowBytes, format,
        [](void* owner) { delete static_cast<QByteArray*>(owner); }, bytes.get());
    bytes.release();  // now owned by the image
    return picture;
}

}  // namespace platform
