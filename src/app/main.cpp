#include "applicationadaptor.h"
#include "dbusservices.h"
#include "linuxinputaccess.h"
#include "sessioncontroller.h"
#include "tovaniapp.h"
#include "unixsignals.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>

namespace {
const QString objectPath = QStringLiteral("/app/tovani/Tovani");

// Asks the Tovani that already runs to show itself.
void activateRunningInstance(QDBusConnection& bus) {
    QDBusMessage activate = QDBusMessage::createMethodCall(
        DBusServices::appId, objectPath, QStringLiteral("org.freedesktop.Application"),
        QStringLiteral("Activate"));
    activate.setArguments({QVariantMap()});
    bus.call(activate, QDBus::Block, 2000);
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovani"));
    QApplication::setOrganizationName(QStringLiteral("tovani"));
    QApplication::setDesktopFileName(DBusServices::appId);
    QApplication::setQuitOnLastWindowClosed(false);

    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    if (sessionBus.isConnected() && qEnvironmentVariableIsSet(LinuxInputAccess::relaunchVariable)) {
        // Started to replace an instance that is quitting: let it go before claiming the name.
        qunsetenv(LinuxInputAccess::relaunchVariable);
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() &&
               sessionBus.interface()->isServiceRegistered(DBusServices::appId).value())
            QThread::msleep(100);
    }
    if (sessionBus.isConnected()) {
        const auto claimed = sessionBus.interface()->registerService(
            DBusServices::appId, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (claimed.isValid() && claimed.value() != QDBusConnectionInterface::ServiceRegistered) {
            activateRunningInstance(sessionBus);
            return 0;
        }
    } else {
        std::fprintf(stderr, "tovani: no session bus; running without single-instance check\n");
    }

    TovaniApp tovani(sessionBus, QDBusConnection::systemBus());
    QObject root;
    new ApplicationAdaptor(&root,
                           {
                               [&] { tovani.reopen(); },
                               [&] { tovani.session().toggle(Session::StartTrigger::manual); },
                               [&] { tovani.session().togglePause(); },
                               [] { QCoreApplication::quit(); },
                           });
    sessionBus.registerObject(objectPath, &root);

    UnixSignals::quitOnTermination(&app);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &tovani, [&] { tovani.shutdown(); });
    tovani.start();
    return app.exec();
}
