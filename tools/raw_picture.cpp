// Build step: turns a picture drawn ahead (PNG) into the raw pixels the program shows without
// a PNG decoder. Output: one header line "WIDTH HEIGHT FORMAT SHOWN LOOK\n" (FORMAT a
// QImage::Format number, LOOK the picture's "Look" text, possibly empty), padded with spaces to
// a multiple of four bytes, then the rows of 32-bit pixels, premultiplied if the picture has
// transparent pixels. An opaque picture whose columns repeat its last one up to its right edge
// (an area title's rule) is stored only up to the first of them: WIDTH columns of the SHOWN.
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
    int stored = image.width();
    const auto sameColumns = [&image](int a, int b) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(a, y) != image.pixel(b, y))
                return false;
        }
        return true;
    };
    if (!image.hasAlphaChannel()) {
        while (stored > 1 && sameColumns(stored - 2, image.width() - 1))
            --stored;
    }
    QByteArray header = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(stored)
                            .arg(image.height())
                            .arg(int(image.format()))
                            .arg(image.width())
                            .arg(in.text(QStringLiteral("Look")))
                            .toUtf8();
    // Spaces up to a whole number of 32-bit words, so that the pixels stay aligned for QImage.
    header += QByteArray(3 - header.size() % 4, ' ') + '\n';
    out.write(header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(stored) * 4);
    return out.error() == QFileDevice::NoError && out.flush() ? 0 : 1;
}
