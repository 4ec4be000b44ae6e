/*
 * Brings up the mocked services first and then configures the program with the addresses of both
 * buses, without launching it. A service that fails to start leaves `tovani` unset.
 */
#include "logindesktop.h"

bool LogindDesktop::start(const QVariantMap& settings) {
    if (!system.startTemplate(QStringLiteral("logind"), true,
                              QStringLiteral("org.freedesktop.login1")) ||
        !session.startTrayHost())
        return false;
    prepareTovani(session.address(), settings);
    return true;
}

void LogindDesktop::prepareTovani(const QString& sessionAddress, const QVariantMap& settings) {
    tovani = std::make_unique<TovaniProcess>(sessionAddress, QStringLiteral("offscreen"));
    tovani->setEnvironment(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
    QVariantMap all{{QStringLiteral("hasCompletedOnboarding"), true},
                    {QStringLiteral("mode"), QStringLiteral("keepAwake")}};
    // Inserted last, so a caller's value replaces a default with the same key.
    all.insert(settings);
    tovani->setSettings(all);
}
