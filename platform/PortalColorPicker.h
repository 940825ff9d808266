// Picking a screen colour through the desktop's own service, where a program may not read the
// screen itself (Wayland): the XDG desktop portal's Screenshot.PickColor over D-Bus. The
// portal lets the user point at a pixel and answers later through a Request object's
// Response signal.
#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <chrono>
#include <vector>

#include "core/Color.h"

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace platform {

// Shown when no portal answers or the portal refuses to pick.
QString NoScreenAccessMessage();
// Shown when the portal ended (crashed, was restarted) while it had our pick.
QString PortalGoneMessage();
// Shown when the portal took the pick but never answered, or never answered the call itself.
QString PortalSilentMessage();
// Shown when the portal runs but offers no colour picker (no Screenshot interface).
QString NoScreenshotPortalMessage();
// Shown when the magnifier is clicked again while the desktop's picker is open.
QString PickPendingMessage();

// A portal colour: three fractions, each rounded (not truncated) to 0..255.
core::TColor ColorFromFractions(double red, double green, double blue);

class PortalColorPicker : public QObject {
    Q_OBJECT
public:
    // How long a pick may wait for the portal's answer, and for the reply to the call (not
    // D-Bus's own 25 s). The user points at the screen in the meantime, so this is generous;
    // it only ends a pick that a hung portal never answers.
    static constexpr std::chrono::milliseconds kAnswerTimeout = std::chrono::minutes(2);

    explicit PortalColorPicker(QObject* parent = nullptr);
    PortalColorPicker(const QDBusConnection& bus, QObject* parent = nullptr);

    // Starts a pick; parentWindow identifies our window to the portal ("x11:<hex id>",
    // "wayland:<handle>", or empty). Every pick ends in exactly one of picked, cancelled or
    // failed, always later from the event loop: also when the portal goes away or stays
    // silent for answerTimeout. A pick the user ended in the desktop's picker (its answer
    // "cancelled", or "ended otherwise", which some portals send for that) is cancelled.
    // Returns false and does nothing while a pick is running.
    bool pick(const QString& parentWindow = {});
    bool busy() const { return busy_; }
    void setAnswerTimeout(std::chrono::milliseconds timeout);

signals:
    void picked(core::TColor color);
    void cancelled();
    void failed(const QString& message);

private slots:
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);

private:
    struct Answer {
        QString path;
        uint response;
        QVariantMap results;
    };

    void onCallFinished(QDBusPendingCallWatcher* watcher);
    void onOwnerChanged(const QString& oldOwner);
    void onTimeout();
    void answer(uint response, const QVariantMap& results);
    void fail(const QString& message);
    void finish();

    QDBusConnection bus_;
    QDBusServiceWatcher portalWatch_;
    QTimer timeout_;
    QString requestPath_;        // where the answer comes from, once known
    QString expectedPath_;       // where a current portal will put it
    bool pathKnown_ = false;     // the portal's reply named the request path
    std::vector<Answer> early_;  // answers on other paths before the reply (older portals)
    QDBusPendingCallWatcher* call_ = nullptr;
    bool busy_ = false;
    bool listening_ = false;
    int tokens_ = 0;
};

}  // namespace platform
