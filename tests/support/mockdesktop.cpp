/*
 * Starts mocks on the bus each belongs to and derives its counts from the calls those mocks
 * recorded, not from any tally kept here. m_cookieServices only remembers which cookie services
 * were started, so that the total can go over them.
 */
#include "mockdesktop.h"

#include "mockqueries.h"

#include <QDBusConnectionInterface>
#include <QJsonDocument>
#include <QJsonObject>

using namespace MockQueries;

const MockDesktop::CookieService MockDesktop::powerManagement{
    "org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit",
    "org.freedesktop.PowerManagement.Inhibit", "Inhibit", "UnInhibit"};
const MockDesktop::CookieService MockDesktop::gnomeSession{
    "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Inhibit",
    "Uninhibit"};
const MockDesktop::CookieService MockDesktop::screenSaver{
    "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
    "Inhibit", "UnInhibit"};

bool MockDesktop::startLogind() {
    return system.startTemplate(QStringLiteral("logind"), true,
                                QStringLiteral("org.freedesktop.login1"));
}

bool MockDesktop::startUPower() {
    return system.startTemplate(QStringLiteral("upower"), true,
                                QStringLiteral("org.freedesktop.UPower"));
}

bool MockDesktop::startNotifications() {
    return session.startTemplate(QStringLiteral("notification_daemon"), false,
                                 QStringLiteral("org.freedesktop.Notifications"));
}

bool MockDesktop::startCookieService(const CookieService& s, const QString& answerCode) {
    // A template, so that Inhibit exists before the first call reaches the new instance.
    const QJsonObject parameters{{QStringLiteral("answer"), answerCode}};
    // The Python body travels to the template as a JSON parameter, which takes care of quotes and
    // line breaks in it.
    if (!session.startTemplate(
            QStringLiteral(TOVANI_MOCK_TEMPLATES "/cookieservice.py"), false, s.name,
            QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))))
        return false;
    // A service started again after stop() must not be listed twice, or its cookies would count
    // double in the total.
    for (const CookieService& known : std::as_const(m_cookieServices)) {
        if (known.name == s.name)
            return true;
    }
    m_cookieServices << s;
    return true;
}

bool MockDesktop::stop(const QString& name) {
    // Names other than these two are looked for on the session bus, so a further system service
    // has to be added here.
    const bool onSystem = name == QLatin1String("org.freedesktop.login1") ||
                          name == QLatin1String("org.freedesktop.UPower");
    return onSystem ? system.stopMock(name) : session.stopMock(name);
}

int MockDesktop::calls(const CookieService& s, const QString& method) {
    return int(methodCalls(sessionBus, s.name, s.path, method).size());
}

int MockDesktop::cookiesOut(const CookieService& s) {
    // Three Inhibit calls and one release give 2. A stopped service has no calls to report and
    // gives 0.
    return calls(s, s.inhibit) - calls(s, s.release);
}

int MockDesktop::cookiesOut() {
    int out = 0;
    for (const CookieService& s : std::as_const(m_cookieServices))
        out += cookiesOut(s);
    return out;
}

int MockDesktop::connectionsOf(qint64 pid) {
    int count = 0;
    for (QDBusConnection bus : {sessionBus, systemBus}) {
        const QStringList names = bus.interface()->registeredServiceNames().value();
        for (const QString& name : names) {
            // Each connection has exactly one unique name, starting with a colon. Well-known names
            // are skipped, since a connection owning one would otherwise count more than once.
            if (name.startsWith(u':') && bus.interface()->servicePid(name).value() == pid)
                ++count;
        }
    }
    return count;
}
