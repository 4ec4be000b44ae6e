#pragma once

#include "dbusmockfixture.h"

#include <QDBusConnection>
#include <QList>
#include <QString>

// A desktop of python3-dbusmock services for the real program: logind (and UPower) on a
// system bus, and on a session bus the services that hand out inhibit cookies. Any of them can
// be stopped, as a crashing service ends, and started again.
class MockDesktop {
public:
    // A service that hands out cookies and takes them back (served by cookieservice.py).
    struct CookieService {
        QString name, path, interface, inhibit, release;
    };
    static const CookieService powerManagement;
    static const CookieService gnomeSession;
    static const CookieService screenSaver;

    bool startLogind();
    bool startUPower();
    bool startNotifications();
    // `answerCode`: the python body of Inhibit ("ret = 17", or one that never answers).
    bool startCookieService(const CookieService& service,
                            const QString& answerCode = QStringLiteral("ret = 17"));
    // Stops the mock that owns `name`, on whichever bus it is.
    bool stop(const QString& name);

    // Cookies the running instance of `service` handed out and did not get back.
    int cookiesOut(const CookieService& service);
    // Over every cookie service started.
    int cookiesOut();
    // Calls of `method` the running instance of `service` received.
    int calls(const CookieService& service, const QString& method);
    // How many connections of the process `pid` are on either bus.
    int connectionsOf(qint64 pid);

    PrivateBus system;
    PrivateBus session;
    QDBusConnection systemBus = system.connect(QStringLiteral("sys"));
    QDBusConnection sessionBus = session.connect(QStringLiteral("ses"));

private:
    QList<CookieService> m_cookieServices;
};
