#include "app/qt/TLauncherEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace trelvane {

namespace {

constexpr const char* ObjectPath = "/io/github/trelvane/Trelvane";
constexpr const char* Interface = "com.canonical.Unity.LauncherEntry";
// Long enough for a loaded bus, short enough not to hold up the end of the program.
constexpr int CloseTimeout = 1000;

} // namespace

QString TLauncherEntry::ApplicationUri() {
    return QStringLiteral("application://") + QString::fromUtf8(DesktopFileName);
}

void TLauncherEntry::SetProgress(std::optional<int> progress) {
    if (progress == shown_) {
        return;
    }
    shown_ = progress;
    // Without a session bus there is no dock to tell, and the program goes on as it is.
    static_cast<void>(Send(progress));
}

void TLauncherEntry::Close() {
    if (!shown_) {
        return;
    }
    shown_.reset();
    if (!Send(std::nullopt)) {
        return;
    }
    // The signal leaves from the bus connection's own queue; a round trip to the bus
    // behind it makes sure it went out before the connection is torn down.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QDBusConnection::sessionBus().call(ping, QDBus::Block, CloseTimeout);
}

bool TLauncherEntry::Send(std::optional<int> progress) const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QVariantMap properties;
    properties.insert(QStringLiteral("progress-visible"), progress.has_value());
    if (progress) {
        properties.insert(QStringLiteral("progress"), *progress / 100.0);
    }
    QDBusMessage update = QDBusMessage::createSignal(
        QString::fromUtf8(ObjectPath), QString::fromUtf8(Interface), QStringLiteral("Update"));
    update << ApplicationUri() << properties;
    return bus.send(update);
}

} // namespace trelvane
