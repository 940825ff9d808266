// A stand-in for the desktop portal's colour picker, for tests on a private session bus.
//   fake_portal color R G B     every PickColor answers with these fractions
//   fake_portal ownpath R G B   the same, on a Request path of its own choosing (older portals)
//   fake_portal cancel          the user cancelled
//   fake_portal other           the portal ended the request in some other way
//   fake_portal error           PickColor itself fails with a D-Bus error
//   fake_portal silent          PickColor takes the request and never answers it
//   fake_portal mute            PickColor itself is never answered
//   fake_portal noscreenshot    the portal runs without a Screenshot interface
// The Response signal goes out before the method reply, the hardest order for a client: with
// ownpath it names a path the client learns only from the reply that follows.
// Each PickColor is logged on standard output, one line, as it arrives.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <cstdio>

struct PortalColor {
    double red = 0, green = 0, blue = 0;
};
Q_DECLARE_METATYPE(PortalColor)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalColor& color) {
    argument.beginStructure();
    argument << color.red << color.green << color.blue;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalColor& color) {
    argument.beginStructure();
    argument >> color.red >> color.green >> color.blue;
    argument.endStructure();
    return argument;
}

class Screenshot : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    Screenshot(QString mode, PortalColor color) : mode_(std::move(mode)), color_(color) {}

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options) {
        std::printf("PickColor parent=\"%s\" token=\"%s\"\n", qPrintable(parentWindow),
                    qPrintable(options.value(QStringLiteral("handle_token")).toString()));
        std::fflush(stdout);
        if (mode_ == QLatin1String("mute")) {
            setDelayedReply(true);
            return {};
        }
        if (mode_ == QLatin1String("error")) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                           QStringLiteral("not allowed"));
            return {};
        }
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString token = mode_ == QLatin1String("ownpath")
                                  ? QStringLiteral("fake%1").arg(++requests_)
                                  : options.value(QStringLiteral("handle_token")).toString();
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

        uint response = 0;
        QVariantMap results;
        if (mode_ == QLatin1String("cancel")) {
            response = 1;
        } else if (mode_ == QLatin1String("other")) {
            response = 2;
        } else {
            results.insert(QStringLiteral("color"), QVariant::fromValue(color_));
        }
        // Addressed to the caller alone, as the desktop's portal does.
        QDBusMessage signal = QDBusMessage::createTargetedSignal(
            message().service(), path, QStringLiteral("org.freedesktop.portal.Request"),
            QStringLiteral("Response"));
        signal << response << results;
        const QDBusMessage reply =
            message().createReply(QVariant::fromValue(QDBusObjectPath(path)));

        setDelayedReply(true);
        QDBusConnection bus = connection();
        if (mode_ != QLatin1String("silent"))
            bus.send(signal);
        bus.send(reply);
        return {};
    }

private:
    QString mode_;
    PortalColor color_;
    int requests_ = 0;
};

// Another portal interface, for a portal whose only back end offers no Screenshot.
class Settings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public slots:
    QString Read(const QString&, const QString&) { return {}; }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(
            stderr,
            "usage: fake_portal color|ownpath R G B | cancel | other | error | silent | mute | "
            "noscreenshot\n");
        return 2;
    }
    qDBusRegisterMetaType<PortalColor>();
    PortalColor color;
    if (args.size() >= 4)
        color = {args[1].toDouble(), args[2].toDouble(), args[3].toDouble()};
    Screenshot screenshot(args[0], color);
    Settings settings;
    QObject* portal = &screenshot;
    if (args[0] == QLatin1String("noscreenshot"))
        portal = &settings;

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: cannot own the portal's name on this bus\n");
        return 3;
    }
    return app.exec();
}

#include "fake_portal.moc"
