/*
 * Starts a window manager on the test's X server and answers questions about windows by running
 * command-line X tools and parsing what they print. The queries are static and keep no state, so
 * each one sees the server as it is at that moment; a tool that fails mostly shows up as an empty
 * or zero result. Grabs are the exception to the tools: they are tested by trying one over xcb.
 * The window manager belongs to the object and ends with it.
 */
#include "x11desktop.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>

namespace {
// Gives the tool's standard output, or an empty string when it did not start, hung for ten seconds
// or crashed. The exit code is not looked at, so a tool that reports a failure still has its
// output parsed.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

namespace {
// The window a running window manager names on the root window. It stays named after that
// manager has gone, and a later manager's window can get the same id, so the name is removed
// before a manager starts.
QString supportingWindow() {
    // The line ends in "window id # 0x200001", so the id is what follows the hash. When the
    // property is unset there is no hash and the result is empty.
    const QString out = run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    return hash < 0 ? QString() : out.mid(hash + 1).trimmed();
}

// The property on the root window can name a window that is gone; xprop then ends with an error,
// which tells the two apart.
bool isLiving(const QString& window) {
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")});
    return p.waitForFinished(5000) && p.exitCode() == 0;
}
} // namespace

bool X11Desktop::start() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // Has to come before openbox starts: a name left by an earlier manager could otherwise be
    // taken for the new one's.
    run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"),
                                  QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager->setStandardOutputFile(QProcess::nullDevice());
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager->waitForStarted(5000))
        return false;
    // It names itself on the root window early in its start-up, but may still drop windows
    // mapped then: it is ready once a probe window of its own gets managed.
    QDeadlineTimer deadline(60000);
    // Each round first looks for the manager's window and then tests it with a probe of up to five
    // seconds. A probe that was dropped is not mapped later, so a new round opens a new one. The
    // deadline is checked between rounds, so the last round may run past the 60 seconds.
    while (!deadline.hasExpired()) {
        // Leaves at once when openbox has died, rather than polling until the deadline.
        if (m_windowManager->state() == QProcess::NotRunning) {
            qWarning("openbox ended at start-up: status %d, code %d",
                     int(m_windowManager->exitStatus()), m_windowManager->exitCode());
            return false;
        }
        const QString now = supportingWindow();
        if (now.isEmpty() || !isLiving(now)) {
            QTest::qWait(50);
            continue;
        }
        QProcess probe;
        probe.start(
            QStringLiteral("xmessage"),
            {QStringLiteral("-title"), QStringLiteral("tovani-wm-probe"), QStringLiteral("probe")});
        bool managed = false;
        QDeadlineTimer wait(5000);
        // With a manager in charge, a window becomes visible only once it has been managed.
        while (!managed && !wait.hasExpired()) {
            managed = !visibleWindows(QStringLiteral("tovani-wm-probe")).isEmpty();
            if (!managed)
                QTest::qWait(50);
        }
        // The probe stays open until somebody answers it, so it is ended here whether or not it
        // was managed, before another round opens one with the same title.
        probe.kill();
        probe.waitForFinished(1000);
        if (managed)
            return true;
    }
    return false;
}

X11Desktop::~X11Desktop() {
    if (m_windowManager) {
        // openbox gets three seconds to leave by itself and is then killed; the second wait
        // collects it after the kill.
        m_windowManager->terminate();
        if (!m_windowManager->waitForFinished(3000))
            m_windowManager->kill();
        m_windowManager->waitForFinished(1000);
    }
}

QList<quint64> X11Desktop::visibleWindows(const QString& title) {
    // xdotool takes the name as a regular expression that may match anywhere in a title. Escaping
    // and anchoring make it exact: "Tovani" becomes "^Tovani$" and does not match "Tovani
    // Settings".
    const QString out =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
    QList<quint64> ids;
    // xdotool prints one decimal id per line; no match leaves the output empty and so the list
    // too.
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids << line.trimmed().toULongLong();
    return ids;
}

std::optional<quint64> X11Desktop::waitForWindow(const QString& title, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const auto ids = visibleWindows(title);
        // Two windows with the same title keep it waiting, just as none does, so the caller never
        // gets an arbitrary one of them.
        if (ids.size() == 1)
            return ids.first();
        QTest::qWait(50);
    }
    return std::nullopt;
}

bool X11Desktop::isMapped(quint64 window) {
    // xwininfo prints the map state. "IsViewable" also requires the window's ancestors to be
    // mapped, so a window inside an unmapped frame gives false.
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
        .contains(QStringLiteral("IsViewable"));
}

bool X11Desktop::exists(quint64 window) {
    // The "Window id" line is printed for a window that was found, whatever its map state; for an
    // unknown id the error goes to stderr, which run() does not return.
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
        .contains(QStringLiteral("Window id"));
}

quint64 X11Desktop::activeWindow() {
    const QString out = run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    // Base 16 accepts the "0x" that xprop writes, so "# 0x1c00003" gives 0x1c00003. A missing
    // property and the id 0x0 both give 0.
    return hash < 0 ? 0 : out.mid(hash + 1).trimmed().toULongLong(nullptr, 16);
}

QRect X11Desktop::geometry(quint64 window) {
    const QString out =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    // Reads the number after a label, for example 640 from "Width: 640". The sign is allowed
    // because a window can lie partly off the left or top edge. A label that is not found gives 0,
    // so an unknown window comes out as an empty rectangle at 0,0.
    const auto number = [&out](const char* label) {
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label)));
        return re.match(out).captured(1).toInt();
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                 number("Height"));
}

QStringList X11Desktop::atoms(quint64 window, const QString& property) {
    const QString out =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), property});
    // "_NET_WM_STATE(ATOM) = A, B" gives the list A, B. An unset property is printed as "not
    // found." without an equals sign and gives an empty list.
    const qsizetype equals = out.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    QStringList list;
    for (const QString& a : out.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << a.trimmed();
    return list;
}

QString X11Desktop::property(quint64 window, const QString& name) {
    const QString out =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name});
    // Takes what follows the first " = ", so an equals sign inside the value survives:
    // WM_NAME(STRING) = "a = b" gives "a = b" with its quotes.
    const qsizetype equals = out.indexOf(QLatin1String(" = "));
    return equals < 0 ? QString() : out.mid(equals + 3).trimmed();
}

namespace {
// Tries a grab on a connection of its own and lets it go at once.
bool grabbedByAnother(bool pointer) {
    // A separate connection makes this a different X client, so a grab held by the test's own Qt
    // connection is found too.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    uint8_t status = XCB_GRAB_STATUS_SUCCESS;
    if (pointer) {
        auto* reply = xcb_grab_pointer_reply(
            c,
            xcb_grab_pointer(c, false, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        // No reply counts as frozen, which the comparison at the end treats as not grabbed.
        status = reply ? reply->status : uint8_t(XCB_GRAB_STATUS_FROZEN);
        free(reply);
    } else {
        auto* reply =
            xcb_grab_keyboard_reply(c,
                                    xcb_grab_keyboard(c, false, root, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr);
        status = reply ? reply->status : uint8_t(XCB_GRAB_STATUS_FROZEN);
        free(reply);
    }
    xcb_disconnect(c); // releases a grab it got
    // Other refusals, such as a frozen device, do not count as a grab by another client.
    return status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}
} // namespace

bool X11Desktop::pointerIsGrabbed() {
    return grabbedByAnother(true);
}

bool X11Desktop::keyboardIsGrabbed() {
    return grabbedByAnother(false);
}

QImage X11Desktop::capture(quint64 window) {
    // Window 0 stands for no window, as activeWindow() returns it, and gives a null image without
    // running the tool.
    return window ? captureWindow(QString::number(window)) : QImage();
}

QImage X11Desktop::captureScreen() {
    return captureWindow(QStringLiteral("root"));
}

QImage X11Desktop::captureWindow(const QString& window) {
    QProcess p;
    // "png:-" makes import write a PNG to its standard output. Output that is not a PNG gives a
    // null image.
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("png:-")});
    if (!p.waitForFinished(10000))
        return {};
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

bool X11Desktop::xdotool(const QStringList& args) {
    // A tool that cannot be started or crashes gives a negative code, so it counts as a failure as
    // well.
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}
