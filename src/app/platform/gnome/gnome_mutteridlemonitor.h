// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

#ifndef GNOME_MUTTERIDLEMONITOR_H
#define GNOME_MUTTERIDLEMONITOR_H

#include <QDBusConnection>
#include <QObject>

// GNOME's idle monitor (Mutter's org.gnome.Mutter.IdleMonitor on the session
// bus), on one connection: Mutter tells each watch only to the connection
// that added it, so the watches live as long as this object.
class MutterIdleMonitor : public QObject
{
    Q_OBJECT

public:
    // Before the application object too: whether the session bus has the
    // monitor, asked on a connection of its own that is closed again; never
    // where the environment names no session bus
    // (ProcessEnvironment::sessionBusNamed()).
    static bool present();

    explicit MutterIdleMonitor(QObject *parent = nullptr);
    ~MutterIdleMonitor() override;

    // Whether the monitor answers on this object's connection.
    bool isPresent() const;

    // A watch that fires each time the session has been idle for ms; the
    // watch's id, 0 when Mutter refused it.
    quint32 addIdleWatch(quint64 ms);
    // A watch that fires once, at the next input, whichever window it reaches.
    void addUserActiveWatch();
    void removeWatch(quint32 id);

signals:
    void idleWatchFired(quint32 id);
    void userActive();
    // The monitor left the bus, or the bus itself went: the session is over.
    void gone();

private slots:
    void onWatchFired(quint32 id);
    void onDisconnected();

private:
    QDBusConnection bus;
    quint32 userActiveId = 0;
};

#endif // GNOME_MUTTERIDLEMONITOR_H
