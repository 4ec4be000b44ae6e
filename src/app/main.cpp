#include "appcommands.h"
#include "appidentity.h"
#include "applicationinterface.h"
#include "clientcommands.h"
#include "commandline.h"
#include "compiledbundle.h"
#include "dbusservices.h"
#include "diagnostics.h"
#include "linuxinputaccess.h"
#include "runningtovani.h"
#include "sessioncontroller.h"
#include "sessioninterface.h"
#include "tovaniapp.h"
#include "translations.h"
#include "unixsignals.h"
#include "windowmanager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
// Set while the event loop runs. The display's client libraries (Qt's X11 client, Xlib) end the
// process with exit() from inside the loop when the display goes away: with a logout, or a
// crashed server. Everything held dies with the process; the log says why it ended.
std::atomic_bool eventLoopRunning = false;

// Where no display can be opened (a Wayland session without Qt's Wayland plugin and without
// Xwayland), Qt aborts with a page of advice. Said in one line instead, with what Qt found, and
// ended as a program that could not start: it did not crash. What Qt says while its platform
// starts is held until it is known whether the start failed.
QtMessageHandler outerHandler = nullptr;
QStringList platformNotes;
void watchPlatformStart(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
                             !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        std::fprintf(stderr, "tovani: no display could be opened (%s)%s\n",
                     qUtf8Printable(platformNotes.isEmpty()
                                        ? text.section(QLatin1Char('.'), 0, 0)
                                        : platformNotes.join(QStringLiteral("; "))),
                     wayland ? "; for a Wayland session, install qt6-wayland" : "");
        std::_Exit(EXIT_FAILURE);
    }
    if (type != QtDebugMsg) {
        platformNotes << text.trimmed();
        return;
    }
    outerHandler(type, context, text);
}
void sayWhyTheLoopEnded() {
    if (eventLoopRunning)
        Diagnostics::log(
            QStringLiteral("display: the connection to the display was lost; quitting"));
}
} // namespace

int main(int argc, char* argv[]) {
    const QStringList arguments = CommandLine::arguments(argc, argv);
    const CommandRequest request = CommandLine::parse(arguments);
    // Help, the version and mistakes are answered before any connection to the desktop, in the
    // user's language: read again once the catalogue is in.
    if (request.kind != CommandRequest::Kind::run) {
        QCoreApplication answering(argc, argv);
        Translations::install();
        return CommandLine::answer(CommandLine::parse(arguments),
                                   AppIdentity(CompiledBundle::info()))
            .value_or(EXIT_FAILURE);
    }
    // Asked of the session by this command line itself: no display, no tray.
    if (request.isClient()) {
        QCoreApplication client(argc, argv);
        Translations::install();
        return ClientCommands::run(request.client, QDBusConnection::sessionBus());
    }

    UnixSignals::surviveBrokenPipes();
    // Qt's X11 client takes the launch's startup id for itself as it starts.
    const ActivationToken launchToken = ActivationToken::fromEnvironment();
    // The windows are drawn in software and mostly redraw small parts (the ring, a few digits).
    // X11's shared-memory transfer costs a round trip to the server for each such frame, more
    // than sending the few pixels over the socket. Only for this process, which Qt asks once as
    // it connects: programs it starts get the environment as it was.
    const bool transferChosen = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (!transferChosen)
        qputenv("QT_XCB_NO_MITSHM", "1");
    outerHandler = qInstallMessageHandler(watchPlatformStart);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(outerHandler);
    Translations::install();
    for (const QString& note : std::exchange(platformNotes, {}))
        qWarning().noquote() << note;
    if (!transferChosen)
        qunsetenv("QT_XCB_NO_MITSHM");
    QGuiApplication::setApplicationName(QStringLiteral("Tovani"));
    QGuiApplication::setOrganizationName(QStringLiteral("tovani"));
    QGuiApplication::setDesktopFileName(DBusServices::appId);
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    if (sessionBus.isConnected() && qEnvironmentVariableIsSet(LinuxInputAccess::relaunchVariable)) {
        // Started to replace an instance that is quitting: let it go before claiming the name.
        qunsetenv(LinuxInputAccess::relaunchVariable);
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() &&
               sessionBus.interface()->isServiceRegistered(DBusServices::appId).value())
            QThread::msleep(100);
    }
    if (!request.startsTovani() && !RunningTovani::exists(sessionBus))
        return 0;
    if (sessionBus.isConnected()) {
        const auto claimed = sessionBus.interface()->registerService(
            DBusServices::appId, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
        if (claimed.isValid() && claimed.value() != QDBusConnectionInterface::ServiceRegistered)
            return RunningTovani::deliver(sessionBus, request, launchToken.platformData());
    } else {
        std::fprintf(stderr, "tovani: no session bus; running without single-instance check\n");
    }

    TovaniApp tovani(sessionBus, QDBusConnection::systemBus(), CompiledBundle::info());
    using Spec = ApplicationInterface::ActionSpec;
    const auto command = [&tovani](AppCommands::Id id) {
        return Spec{[&tovani, id](const QString&) { tovani.commands().trigger(id); }};
    };
    ApplicationInterface application(
        [&] { tovani.reopen(); },
        {
            {QStringLiteral("toggle"), command(AppCommands::startStop)},
            {QStringLiteral("toggle-pause"), command(AppCommands::pauseResume)},
            {QStringLiteral("quit"), command(AppCommands::quit)},
            {QStringLiteral("show-main"), command(AppCommands::showTovani)},
            {QStringLiteral("check-for-updates"), command(AppCommands::checkForUpdates)},
            {QStringLiteral("show-settings"), Spec{[&tovani](const QString& tab) {
                                                       // An unknown name opens the tab shown last.
                                                       tovani.windows().showSettings(
                                                           SettingsTab::fromRawValue(tab));
                                                   },
                                                   true}},
        });
    application.onActivationToken(
        [&tovani](const ActivationToken& token) { tovani.windows().setActivationToken(token); });
    application.registerOn(sessionBus);

    UnixSignals::quitOnTermination(&app);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &tovani, [&] { tovani.shutdown(); });
    // A window this launch shows (the first launch's main window, or one asked for on its
    // command line) comes forward with the launch's token.
    tovani.start({.launchSession = !request.decidesSession(), .token = launchToken});
    // The session's state and calls for scripts and status bars, beside the actions.
    new SessionInterface(tovani.session(), tovani.holders(), tovani.processHolds(),
                         tovani.settings(), application, sessionBus);
    // Asked for on the command line of this, the first, launch: done once start-up is over.
    for (const CommandRequest::Action& action : request.actions)
        application.ActivateAction(action.name, action.parameter, {});
    std::atexit(sayWhyTheLoopEnded);
    eventLoopRunning = true;
    const int status = app.exec();
    eventLoopRunning = false;
    return status;
}
