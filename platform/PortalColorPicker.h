// Picking a screen colour through the desktop's own service, where a program may not read the
// screen itself (Wayland): the XDG desktop portal's Screenshot.PickColor over D-Bus. The
// portal lets the user point at a pixel and answers later through a Request object's
// Response signal.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/Color.h"

class QDBusPendingCallWatcher;

namespace platform {

// Shown when no portal answers or the portal refuses to pick.
QString NoScreenAccessMessage();

// A portal colour: three fractions, each rounded (not truncated) to 0..255.
core::TColor ColorFromFractions(double red, double green, double blue);

class PortalColorPicker : public QObject {
    Q_OBJECT
public:
    explicit PortalColorPicker(QObject* parent = nullptr);
    PortalColorPicker(const QDBusConnection& bus, QObject* parent = nullptr);

    // Starts a pick; parentWindow identifies our window to the portal ("x11:<hex id>", or
    // empty). Every pick ends in exactly one of picked, cancelled or failed, always later
    // from the event loop. Returns false and does nothing while a pick is running.
    bool pick(const QString& parentWindow = {});
    bool busy() const { return busy_; }

signals:
    void picked(core::TColor color);
    void cancelled();
    void failed(const QString& message);

private slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    void onCallFinished(QDBusPendingCallWatcher* watcher);
    void listen(const QString& path);
    void stopListening();
    void finishWithFailure();

    QDBusConnection bus_;
    QString requestPath_;
    bool busy_ = false;
    int tokens_ = 0;
};

}  // namespace platform
