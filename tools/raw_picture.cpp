// Build step: turns a picture drawn ahead (PNG) into the raw pixels the program shows without
// a PNG decoder. Output: one header line "WIDTH HEIGHT FORMAT LOOK\n" (FORMAT a QImage::Format
// number, LOOK the picture's "Look" text, possibly empty), padded with spaces to a multiple of
// four bytes, then the rows of 32-bit pixels, premultiplied if the picture has transparent
// pixels.
//
//   raw_picture in.png out.raw
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: raw_picture in.png out.raw\n");
        return 2;
    }
    const QImage in(QString::fromLocal8Bit(argv[1]));
    if (in.isNull()) {
        std::fprintf(stderr, "raw_picture: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage image = in.convertToFormat(
        in.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "raw_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    QByteArray header = QStringLiteral("%1 %2 %3 %4")
                            .arg(image.width())
                            .arg(image.height())
                            .arg(int(image.format()))
                            .arg(in.text(QStringLiteral("Look")))
                            .toUtf8();
    // Spaces up to a whole number of 32-bit words, so that the pixels stay aligned for QImage.
    header += QByteArray(3 - header.size() % 4, ' ') + '\n';
    out.write(header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)),
                  qsizetype(image.width()) * 4);
    return out.error() == QFileDevice::NoError && out.flush() ? 0 : 1;
}
