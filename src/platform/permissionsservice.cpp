/*
 * Keeps one flag, whether pointer events may be posted, in step with what the platform reports.
 * The flag is tested at construction and again by refresh(), which runs when the application
 * becomes active, on each poll and on direct calls. Requesting access starts a poll with a time
 * limit, since the grant is made outside this class; refresh() ends it once access is there.
 * Starting a session without access goes through a prompt, whose answer may lead to the same
 * request.
 */
#include "permissionsservice.h"

#include "diagnostics.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>

// The order of the buttons counts: confirmJigglerWithoutAccess() requests access on answer 1000,
// goes on without it on 1001 and abandons the start on anything else.
PermissionsService::Confirmation PermissionsService::confirmation() {
    return {
        tr("Allow Tovani to move the pointer"),
        // The first paragraph names the Linux place of approval: the desktop's remote-control
        // consent.
        tr("Mouse Jiggler mode nudges the pointer by a few pixels. The desktop only allows that "
           "for apps you approve when it asks to allow remote control of the pointer.\n\n"
           "Tovani never reads keystrokes, the screen, or pointer history. Until access is "
           "granted, it keeps your computer awake through the system's power management "
           "instead."),
        {tr("Grant Access…"), tr("Start Without Moving"), tr("Cancel")}};
}

PermissionsService::PermissionsService(InputAccessPlatform& platform, ConfirmationPrompt& prompt,
                                       const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_prompt(prompt)
    , m_clock(clock) {
    m_canPostEvents = accessTest();
    Diagnostics::log(QStringLiteral("launch path=%1 postEventAccess=%2 axTrusted=%3")
                         .arg(m_platform.executablePath(),
                              Diagnostics::boolText(m_platform.preflightPostEventAccess()),
                              Diagnostics::boolText(m_platform.isTrusted())));
    m_pollTimer.setInterval(pollIntervalMs);
    m_pollTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_pollTimer, &QTimer::timeout, this, &PermissionsService::pollFired);
    observeActivation();
}

void PermissionsService::observeActivation() {
    // The library has no GUI dependency, so the application's state signal is looked up by
    // name; a core application has none and the app calls applicationActivated() itself.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QMetaObject* meta = app->metaObject();
    const int index = meta->indexOfSignal(
        QMetaObject::normalizedSignature("applicationStateChanged(Qt::ApplicationState)"));
    if (index < 0)
        return;
    const int slot = metaObject()->indexOfSlot("applicationStateChanged(Qt::ApplicationState)");
    connect(app, meta->method(index), this, metaObject()->method(slot));
}

void PermissionsService::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
        refresh();
}

// Either form of access is enough; the second is asked about only when the first is missing.
bool PermissionsService::accessTest() {
    return m_platform.preflightPostEventAccess() || m_platform.isTrusted();
}

void PermissionsService::refresh() {
    const bool granted = accessTest();
    if (granted != m_canPostEvents) {
        Diagnostics::log(QStringLiteral("access changed: %1 (postEvent=%2 ax=%3)")
                             .arg(Diagnostics::boolText(granted),
                                  Diagnostics::boolText(m_platform.preflightPostEventAccess()),
                                  Diagnostics::boolText(m_platform.isTrusted())));
        // Stored before the signal, so a listener that reads canPostEvents() sees the new value.
        m_canPostEvents = granted;
        emit canPostEventsChanged(granted);
    }
    if (granted)
        m_pollTimer.stop();
}

void PermissionsService::requestAccess() {
    m_platform.requestPostEventAccess();
    openAccessibilitySettings();
    startPolling();
}

void PermissionsService::openAccessibilitySettings() {
    m_platform.openAccessSettings();
}

void PermissionsService::relaunch() {
    // Quit whatever the launch's outcome: the user asked for a fresh process.
    InputAccessPlatform* platform = &m_platform;
    // The callback holds the platform, not this service, so it does not need the service to be
    // alive by then; the platform must be.
    m_platform.launchNewInstance([platform] { platform->quit(); });
}

void PermissionsService::startPolling() {
    m_pollTimer.stop();
    // A new request gets the full time again: made at 100, it polls until the first firing after
    // 220.
    m_pollDeadline = m_clock.now() + pollLimitSeconds;
    m_pollTimer.start();
}

void PermissionsService::pollFired() {
    // Tested before the deadline, so access granted shortly before the last firing is still
    // noticed.
    refresh();
    if (m_clock.now() > m_pollDeadline)
        m_pollTimer.stop();
}

void PermissionsService::confirmJigglerWithoutAccess(std::function<void(bool)> completion) {
    // The answer may come after this service is gone; the request is then skipped, but the
    // completion still runs.
    QPointer<PermissionsService> self(this);
    const Confirmation question = confirmation();
    m_prompt.ask(question.message, question.informative, question.buttons,
                 [self, completion = std::move(completion)](int answer) {
                     switch (answer) {
                     case 1000:
                         if (self)
                             self->requestAccess();
                         // True without waiting for the grant: the session goes on starting, and
                         // the poll picks up the access later.
                         completion(true);
                         return;
                     case 1001:
                         completion(true);
                         return;
                     default:
                         completion(false);
                     }
                 });
}
