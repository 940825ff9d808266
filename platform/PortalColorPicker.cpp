#include "platform/PortalColorPicker.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");
const char* const kResponseSlot = SLOT(onResponse(uint, QVariantMap, QDBusMessage));

// Answers kept while the reply of an older portal is outstanding; others' requests on the
// same bus cannot reach us (the portal sends each answer to its caller), so a few suffice.
constexpr std::size_t kEarlyAnswers = 8;

// 2 means "ended otherwise"; some portals answer so when the user closes their picker.
enum Response : uint { kSuccess = 0, kCancelled = 1, kEndedOtherwise = 2 };

int ToByte(double fraction) {
    if (!std::isfinite(fraction))
        return 0;
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
}

}  // namespace

QString NoScreenAccessMessage() {
    return QStringLiteral("Dieser Desktop erlaubt Tintalo nicht, Farben vom Bildschirm zu lesen.");
}

QString PortalGoneMessage() {
    return QStringLiteral(
        "Der Farbwähler des Desktops wurde beendet, bevor er eine Farbe lieferte. Klicken Sie "
        "noch einmal auf die Lupe, um eine Farbe aufzunehmen.");
}

QString PortalSilentMessage() {
    return QStringLiteral(
        "Der Farbwähler des Desktops hat keine Farbe geliefert. Klicken Sie noch einmal auf die "
        "Lupe, um eine Farbe aufzunehmen.");
}

QString NoScreenshotPortalMessage() {
    return QStringLiteral(
        "Der Farbwähler des Desktops fehlt: Das Desktop-Portal bietet keine "
        "Screenshot-Schnittstelle (org.freedesktop.portal.Screenshot), meist weil kein "
        "passendes Portal-Backend installiert ist. Eine Farbe können Sie jederzeit als "
        "HTML-Code eingeben.");
}

QString PickPendingMessage() {
    return QStringLiteral(
        "Der Farbwähler des Desktops ist schon geöffnet. Zeigen Sie dort auf die Farbe, oder "
        "brechen Sie ihn ab.");
}

core::TColor ColorFromFractions(double red, double green, double blue) {
    return core::RGB(static_cast<std::uint8_t>(ToByte(red)),
                     static_cast<std::uint8_t>(ToByte(green)),
                     static_cast<std::uint8_t>(ToByte(blue)));
}

PortalColorPicker::PortalColorPicker(QObject* parent)
    : PortalColorPicker(QDBusConnection::sessionBus(), parent) {}

PortalColorPicker::PortalColorPicker(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    portalWatch_.setConnection(bus_);
    portalWatch_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    connect(&portalWatch_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString&) {
                onOwnerChanged(oldOwner);
            });
    timeout_.setSingleShot(true);
    timeout_.setInterval(kAnswerTimeout);
    connect(&timeout_, &QTimer::timeout, this, &PortalColorPicker::onTimeout);
}

void PortalColorPicker::setAnswerTimeout(std::chrono::milliseconds timeout) {
    timeout_.setInterval(timeout);
}

bool PortalColorPicker::pick(const QString& parentWindow) {
    if (busy_)
        return false;
    busy_ = true;
    if (!bus_.isConnected()) {
        QTimer::singleShot(0, this, [this] {
            if (busy_)
                fail(NoScreenAccessMessage());
        });
        return true;
    }
    // The portal names the Request object after our bus name and this token. Listening to
    // every Response of the portal before the call misses no answer: neither a quick one on
    // that path nor one on a path an older portal chose itself and names only in its reply.
    const QString token = QStringLiteral("tintalo%1").arg(++tokens_);
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    expectedPath_ = QStringLiteral("%1/request/%2/%3").arg(kObject, sender, token);
    requestPath_.clear();
    pathKnown_ = false;
    early_.clear();
    listening_ = bus_.connect(kService, QString(), kRequest, kResponse, this, kResponseSlot);
    // A portal that ends while it has our pick will never answer it.
    portalWatch_.setWatchedServices({kService});
    timeout_.start();

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kObject, kScreenshot, QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    const int wait = static_cast<int>(timeout_.intervalAsDuration().count());
    call_ = new QDBusPendingCallWatcher(bus_.asyncCall(call, wait), this);
    connect(call_, &QDBusPendingCallWatcher::finished, this, &PortalColorPicker::onCallFinished);
    return true;
}

void PortalColorPicker::onCallFinished(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    if (watcher != call_)
        return;
    call_ = nullptr;
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        switch (reply.error().type()) {
            case QDBusError::UnknownInterface:
            case QDBusError::UnknownMethod:
            case QDBusError::UnknownObject:
                fail(NoScreenshotPortalMessage());
                break;
            case QDBusError::NoReply:
            case QDBusError::Timeout:
            case QDBusError::TimedOut:
                onTimeout();
                break;
            default:
                fail(NoScreenAccessMessage());
        }
        return;
    }
    requestPath_ = reply.value().path();
    pathKnown_ = true;
    const auto it = std::find_if(early_.begin(), early_.end(),
                                 [this](const Answer& a) { return a.path == requestPath_; });
    if (it != early_.end()) {
        const Answer early = *it;
        answer(early.response, early.results);
        return;
    }
    early_.clear();
}

void PortalColorPicker::onResponse(uint response, const QVariantMap& results,
                                   const QDBusMessage& message) {
    if (!busy_)
        return;
    const QString path = message.path();
    if (path == (pathKnown_ ? requestPath_ : expectedPath_)) {
        answer(response, results);
    } else if (!pathKnown_) {
        if (early_.size() == kEarlyAnswers)
            early_.erase(early_.begin());
        early_.push_back({path, response, results});
    }
}

void PortalColorPicker::onOwnerChanged(const QString& oldOwner) {
    // A portal started by our call has no old owner; one that ended or was replaced had it.
    if (busy_ && !oldOwner.isEmpty())
        fail(PortalGoneMessage());
}

void PortalColorPicker::onTimeout() {
    if (!busy_)
        return;
    // Tells a portal that is merely slow to drop its dialog; nothing waits for the answer.
    if (pathKnown_) {
        bus_.asyncCall(QDBusMessage::createMethodCall(kService, requestPath_, kRequest,
                                                      QStringLiteral("Close")));
    }
    fail(PortalSilentMessage());
}

void PortalColorPicker::answer(uint response, const QVariantMap& results) {
    finish();
    if (response == kCancelled || response == kEndedOtherwise) {
        emit cancelled();
        return;
    }
    const QVariant color = results.value(QStringLiteral("color"));
    if (response != kSuccess || !color.canConvert<QDBusArgument>()) {
        emit failed(NoScreenAccessMessage());
        return;
    }
    const QDBusArgument argument = color.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        emit failed(NoScreenAccessMessage());
        return;
    }
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    emit picked(ColorFromFractions(red, green, blue));
}

void PortalColorPicker::fail(const QString& message) {
    finish();
    emit failed(message);
}

void PortalColorPicker::finish() {
    if (listening_)
        bus_.disconnect(kService, QString(), kRequest, kResponse, this, kResponseSlot);
    listening_ = false;
    portalWatch_.setWatchedServices({});
    timeout_.stop();
    // A reply still on its way belongs to the pick that ended here.
    call_ = nullptr;
    early_.clear();
    busy_ = false;
}

}  // namespace platform
