#include "platform/WebLink.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>
#include <cstdio>

namespace platform {
namespace {

// Qt's desktop services print their own warnings when no browser can be started.
// While the link is opened they are collected here, so a failure gives one line.
QStringList* collected = nullptr;

void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    collected->append(message.simplified());
}

}  // namespace

bool OpenWebSite() {
    QStringList messages;
    collected = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const bool opened = QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebSiteAddress)));
    qInstallMessageHandler(previous);
    collected = nullptr;
    if (opened) {
        for (const QString& message : messages) {
            qWarning("%s", qPrintable(message));
        }
        return true;
    }
    QString line = QStringLiteral("Tintalo: Webseite %1 konnte nicht geöffnet werden")
                       .arg(QString::fromLatin1(kWebSiteAddress));
    if (!messages.isEmpty()) {
        line += QStringLiteral(" (%1)").arg(messages.join(QStringLiteral("; ")));
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    return false;
}

}  // namespace platform
