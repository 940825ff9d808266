#include "platform/PortalColorPicker.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

enum Response : uint { kSuccess = 0, kCancelled = 1 };

int ToByte(double fraction) {
    if (!std::isfinite(fraction))
        return 0;
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
}

}  // namespace

QString NoScreenAccessMessage() {
    return QStringLiteral("Dieser Desktop erlaubt Tintalo nicht, Farben vom Bildschirm zu lesen.");
}

core::TColor ColorFromFractions(double red, double green, double blue) {
    return core::RGB(static_cast<std::uint8_t>(ToByte(red)),
                     static_cast<std::uint8_t>(ToByte(green)),
                     static_cast<std::uint8_t>(ToByte(blue)));
}

PortalColorPicker::PortalColorPicker(QObject* parent)
    : PortalColorPicker(QDBusConnection::sessionBus(), parent) {}

PortalColorPicker::PortalColorPicker(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {}

bool PortalColorPicker::pick(const QString& parentWindow) {
    if (busy_)
        return false;
    busy_ = true;
    if (!bus_.isConnected()) {
        QTimer::singleShot(0, this, &PortalColorPicker::finishWithFailure);
        return true;
    }
    // The portal names the Request object after our bus name and this token; listening
    // before the call cannot miss a quick answer.
    const QString token = QStringLiteral("tintalo%1").arg(++tokens_);
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    listen(QStringLiteral("%1/request/%2/%3").arg(kObject, sender, token));

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kObject, kScreenshot, QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalColorPicker::onCallFinished);
    return true;
}

void PortalColorPicker::onCallFinished(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    if (!busy_)
        return;
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        finishWithFailure();
        return;
    }
    // Older portals choose the Request path themselves.
    const QString path = reply.value().path();
    if (path != requestPath_)
        listen(path);
}

void PortalColorPicker::onResponse(uint response, const QVariantMap& results) {
    if (!busy_)
        return;
    stopListening();
    if (response == kCancelled) {
        busy_ = false;
        emit cancelled();
        return;
    }
    const QVariant color = results.value(QStringLiteral("color"));
    if (response != kSuccess || !color.canConvert<QDBusArgument>()) {
        finishWithFailure();
        return;
    }
    const QDBusArgument argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        finishWithFailure();
        return;
    }
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    busy_ = false;
    emit picked(ColorFromFractions(red, green, blue));
}

void PortalColorPicker::listen(const QString& path) {
    stopListening();
    requestPath_ = path;
    bus_.connect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
                 SLOT(onResponse(uint, QVariantMap)));
}

void PortalColorPicker::stopListening() {
    if (requestPath_.isEmpty())
        return;
    bus_.disconnect(kService, requestPath_, kRequest, QStringLiteral("Response"), this,
                    SLOT(onResponse(uint, QVariantMap)));
    requestPath_.clear();
}

void PortalColorPicker::finishWithFailure() {
    stopListening();
    busy_ = false;
    emit failed(NoScreenAccessMessage());
}

}  // namespace platform
