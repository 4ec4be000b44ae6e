/*
 * Runs the trayer program as a system tray and tells whether a tray is present by asking the X
 * server who owns the tray selection. start() and stop() both wait on that answer, since the
 * process starting or ending is not yet the tray appearing or going.
 */
#include "testtray.h"

#include <QDeadlineTimer>
#include <QTest>
#include <xcb/xcb.h>

TestTray::~TestTray() {
    stop();
}

bool TestTray::start() {
    stop();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(QStringLiteral("trayer"),
                     {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                      QStringLiteral("right"), QStringLiteral("--widthtype"),
                      QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("24"),
                      QStringLiteral("--SetDockType"), QStringLiteral("true")});
    if (!m_process->waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(10000);
    while (!isOwned() && !deadline.hasExpired())
        QTest::qWait(20);
    return isOwned();
}

void TestTray::stop() {
    if (!m_process)
        return;
    m_process->terminate();
    // If this wait runs out, the process is killed and the next wait collects it; after a normal
    // exit that one returns at once.
    if (!m_process->waitForFinished(3000))
        m_process->kill();
    m_process->waitForFinished(1000);
    m_process.reset();
    // The X server frees the selection when it notices the closed connection, which may be a
    // little after the exit.
    QDeadlineTimer deadline(5000);
    while (isOwned() && !deadline.hasExpired())
        QTest::qWait(20);
}

bool TestTray::isOwned() {
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    // xcb_connect() returns an object even on failure, and that too has to be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    // Each screen has its own selection: screen 0 gives "_NET_SYSTEM_TRAY_S0".
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, uint16_t(name.size()), name.constData()), nullptr);
    bool owned = false;
    if (atom) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_NONE;
        // XCB replies belong to the caller, and free() accepts the null of a failed request.
        free(owner);
    }
    free(atom);
    xcb_disconnect(c);
    return owned;
}
