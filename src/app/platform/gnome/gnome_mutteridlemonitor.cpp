// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#include "gnome_mutteridlemonitor.h"

#include "processenvironment.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace {

const QString service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

bool hasMonitor(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(service);
    return owned.isValid() && owned.value();
}

} // namespace

bool MutterIdleMonitor::present()
{
    if (!ProcessEnvironment::sessionBusNamed())
        return false;
    // A connection of its own: the session bus Qt shares cannot be made
    // before the application object without a warning.
    const QString name = QStringLiteral("orbelune-mutter-probe");
    bool found = false;
    {
        const QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        found = hasMonitor(bus);
    }
    QDBusConnection::disconnectFromBus(name);
    return found;
}

MutterIdleMonitor::MutterIdleMonitor(QObject *parent)
    : QObject(parent), bus(QDBusConnection::sessionBus())
{
    bus.connect(service, path, interface, QStringLiteral("WatchFired"), this,
                SLOT(onWatchFired(quint32)));
    // libdbus tells a closed connection as this local signal.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                SLOT(onDisconnected()));
    auto *owner =
        new QDBusServiceWatcher(service, bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(owner, &QDBusServiceWatcher::serviceUnregistered, this, &MutterIdleMonitor::gone);
}

MutterIdleMonitor::~MutterIdleMonitor() = default;

bool MutterIdleMonitor::isPresent() const
{
    return hasMonitor(bus);
}

quint32 MutterIdleMonitor::addIdleWatch(quint64 ms)
{
    QDBusMessage message = call(QStringLiteral("AddIdleWatch"));
    message << QVariant::fromValue(ms);
    const QDBusReply<quint32> id = bus.call(message);
    return id.isValid() ? id.value() : 0;
}

void MutterIdleMonitor::addUserActiveWatch()
{
    // Asynchronous: the saver draws on while Mutter answers. The bus keeps
    // one sender's messages in order, so the id comes before the watch fires.
    auto *pending = new QDBusPendingCallWatcher(
        bus.asyncCall(call(QStringLiteral("AddUserActiveWatch"))), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<quint32> id = *w;
        if (id.isValid())
            userActiveId = id.value();
        w->deleteLater();
    });
}

void MutterIdleMonitor::removeWatch(quint32 id)
{
    QDBusMessage message = call(QStringLiteral("RemoveWatch"));
    message << id;
    bus.asyncCall(message);
}

void MutterIdleMonitor::onWatchFired(quint32 id)
{
    if (id != 0 && id == userActiveId) {
        // A user-active watch fires once and is gone.
        userActiveId = 0;
        emit userActive();
        return;
    }
    emit idleWatchFired(id);
}

void MutterIdleMonitor::onDisconnected()
{
    emit gone();
}
