/*
 * Puts a handler between Qt's messages and standard error. A message that matches one of two
 * patterns is written as a German line; the others go unchanged to the handler kept in qtHandler,
 * or straight to standard error when there is none.
 */
#include "platform/QtMessages.h"

#include <QRegularExpression>
#include <cstdio>

namespace platform {

namespace {

QtMessageHandler qtHandler = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString german = GermanQtMessage(message);
    if (german.isEmpty() && qtHandler) {
        qtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", (german.isEmpty() ? message : german).toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

QString GermanQtMessage(const QString& message) {
    // QStandardPaths, asked for the runtime folder by the platform plugin or D-Bus.
    static const QRegularExpression runtime(
        QStringLiteral("^QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '(.*)'$"));
    // The X11 plugin, just before it ends the program; older and newer wordings.
    static const QRegularExpression x11(QStringLiteral("^The X11 connection broke\\b"));
    // The folder between the quotes is carried over into the German line: '/tmp/x' ends up as
    // „/tmp/x“.
    if (const QRegularExpressionMatch m = runtime.match(message); m.hasMatch()) {
        return QStringLiteral(
                   "Tintalo: XDG_RUNTIME_DIR ist nicht gesetzt; Laufzeitdateien kommen "
                   "nach „%1“.")
            .arg(m.captured(1));
    }
    if (x11.match(message).hasMatch()) {
        return QStringLiteral(
            "Tintalo: Die Verbindung zum X-Server ist abgebrochen (wurde er beendet?); Tintalo "
            "endet.");
    }
    return {};
}

void InstallGermanQtMessages() {
    // A second call gets Handle itself back here; keeping that as qtHandler would make Handle pass
    // untranslated messages to itself without end.
    const QtMessageHandler previous = qInstallMessageHandler(Handle);
    if (previous != Handle)
        qtHandler = previous;
}

}  // namespace platform
