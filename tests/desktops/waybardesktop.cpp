/*
 * Runs waybar inside a headless sway and drives it through child processes. start() has to come
 * first: it brings up sway, writes the bar's config and style to a temporary folder, puts a logind
 * mock on the system bus and waits for the pointer client. startBar() then launches waybar from
 * those files. The programs launched here share clientEnvironment(), which ties them to this sway
 * and these buses, while window() asks sway itself for its tree.
 */
#include "waybardesktop.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
const char barConfig[] = R"({"layer": "top", "position": "top", "height": 26,
 "modules-right": ["tray"], "tray": {"icon-size": 18, "spacing": 4}})";

// Depth-first, and the first match wins. A leaf has no child arrays, so the missing keys read as
// empty arrays and the recursion ends there.
std::optional<QRect> findWindow(const QJsonObject& node, const QString& title) {
    if (node.value(QStringLiteral("name")).toString() == title) {
        const QJsonObject r = node.value(QStringLiteral("rect")).toObject();
        return QRect(r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
                     r.value(QStringLiteral("width")).toInt(),
                     r.value(QStringLiteral("height")).toInt());
    }
    // Sway lists floating windows apart from tiled ones, so both arrays have to be walked.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            if (auto found = findWindow(child.toObject(), title))
                return found;
    }
    return std::nullopt;
}
} // namespace

WaybarDesktop::~WaybarDesktop() {
    // The bar goes first, while the sway and the buses it is connected to still exist; they are
    // members and outlive this body.
    stopBar();
    for (QProcess* p : {&m_pointer}) {
        // Closing the client's input gives it an end of file to exit on; it is killed only if it
        // is still there after 3 s.
        p->closeWriteChannel();
        if (!p->waitForFinished(3000))
            p->kill();
        p->waitForFinished(2000);
    }
}

QProcessEnvironment WaybarDesktop::clientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_sway.socket());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.address());
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_system.address());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // Without a DISPLAY, no client can fall back to an X server inherited from the surrounding
    // session.
    env.remove(QStringLiteral("DISPLAY"));
    return env;
}

bool WaybarDesktop::start() {
    if (!m_sway.start()) {
        qWarning("%s", qPrintable(m_sway.error()));
        return false;
    }
    QFile config(m_folder.filePath(QStringLiteral("config")));
    if (!config.open(QIODevice::WriteOnly) || config.write(barConfig) < 0)
        return false;
    config.close();
    QFile style(m_folder.filePath(QStringLiteral("style.css")));
    if (!style.open(QIODevice::WriteOnly) ||
        style.write("* { font-family: DejaVu Sans; font-size: 13px; }\n"
                    "window#waybar { background: #2b2b2b; }\n") < 0)
        return false;
    style.close();
    if (!m_system.startTemplate(QStringLiteral("logind"), true,
                                QStringLiteral("org.freedesktop.login1")))
        return false;
    m_pointer.setProcessEnvironment(clientEnvironment());
    m_pointer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pointer.start(QStringLiteral(TOVANI_POINTER_CLIENT), {});
    // The empty command sends nothing and only reads, so this waits for the "ok" the client prints
    // once on its own at startup.
    return m_pointer.waitForStarted(5000) && pointer(QString());
}

// One line out, one line back: each call consumes exactly one reply, which keeps answers paired
// with their commands.
bool WaybarDesktop::pointer(const QString& command) {
    if (!command.isEmpty())
        m_pointer.write(command.toLatin1() + '\n');
    // Buffered data is checked first, since a line that has already arrived would not signal
    // again; a partial line keeps the loop waiting, up to 5 s for each new piece.
    while (!m_pointer.canReadLine())
        if (!m_pointer.waitForReadyRead(5000))
            return false;
    return m_pointer.readLine().trimmed() == "ok";
}

bool WaybarDesktop::startBar() {
    m_bar.setProcessEnvironment(clientEnvironment());
    m_bar.setStandardOutputFile(m_folder.filePath(QStringLiteral("waybar.log")));
    m_bar.setStandardErrorFile(m_folder.filePath(QStringLiteral("waybar.log")));
    m_bar.start(QStringLiteral("waybar"),
                {QStringLiteral("-c"), m_folder.filePath(QStringLiteral("config")),
                 QStringLiteral("-s"), m_folder.filePath(QStringLiteral("style.css"))});
    // A started process is not yet a tray: the watcher's name on the session bus shows that items
    // have something to register with.
    return m_bar.waitForStarted(5000) &&
           m_session.waitForName(QStringLiteral("org.kde.StatusNotifierWatcher"), 15000);
}

void WaybarDesktop::stopBar() {
    // Lets the destructor call this again after an explicit stop, or when the bar never ran.
    if (m_bar.state() == QProcess::NotRunning)
        return;
    m_bar.terminate();
    if (!m_bar.waitForFinished(5000))
        m_bar.kill();
    m_bar.waitForFinished(2000);
}

QImage WaybarDesktop::screen() const {
    QProcess grim;
    grim.setProcessEnvironment(clientEnvironment());
    grim.start(QStringLiteral("grim"),
               {QStringLiteral("-t"), QStringLiteral("png"), QStringLiteral("-")});
    // A grim that cannot start also ends here, giving a null image, as does output that is not a
    // PNG.
    if (!grim.waitForFinished(10000))
        return {};
    return QImage::fromData(grim.readAllStandardOutput(), "PNG");
}

bool WaybarDesktop::moveTo(const QPoint& at) {
    return pointer(QStringLiteral("move %1 %2").arg(at.x()).arg(at.y()));
}

bool WaybarDesktop::click(const QPoint& at, int button) {
    // The click lands wherever the pointer is, so it is not sent if the move failed. At (10, 5)
    // with button 1 the client gets "move 10 5", then "click 1".
    return moveTo(at) && pointer(QStringLiteral("click %1").arg(button));
}

bool WaybarDesktop::keys(const QStringList& names) const {
    QStringList args;
    // Each name gets its own flag, so "a", "Return" becomes -k a -k Return, typed in that order.
    for (const QString& name : names)
        args << QStringLiteral("-k") << name;
    QProcess wtype;
    wtype.setProcessEnvironment(clientEnvironment());
    wtype.start(QStringLiteral("wtype"), args);
    return wtype.waitForFinished(10000) && wtype.exitCode() == 0;
}

std::optional<QRect> WaybarDesktop::window(const QString& title) const {
    const auto tree = m_sway.swaymsgReply({QStringLiteral("-t"), QStringLiteral("get_tree")});
    // No answer from sway and no window of that title look the same to the caller.
    if (!tree)
        return std::nullopt;
    return findWindow(QJsonDocument::fromJson(tree->toUtf8()).object(), title);
}
