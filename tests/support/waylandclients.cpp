/*
 * Points child processes at one compositor by its socket path and turns what they print or how
 * they exit into test answers. One-shot tools go through run(), which blocks until the tool ends;
 * screenshot(), pressKeys() and offers() are built on its result. Longer-lived programs are either
 * owned by a Client, which kills them when it is destroyed, or started in a QProcess the caller
 * keeps. changedBox() starts no process and only compares two images.
 */
#include "waylandclients.h"

#include <QFileInfo>

namespace {
QProcessEnvironment clientEnvironment(const QString& socket) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    // libwayland wants a runtime folder even for a socket given by its path.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFileInfo(socket).absolutePath());
    return env;
}
} // namespace

QByteArray WaylandClients::run(const QString& socket, const QString& program,
                               const QStringList& args) {
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(socket));
    client.setStandardErrorFile(QProcess::nullDevice());
    client.start(program, args);
    // waitForFinished() is also false when the program could not be started, so a missing tool, a
    // crash, a non-zero exit code and a run over 20 seconds end alike in an empty array.
    if (!client.waitForFinished(20000) || client.exitStatus() != QProcess::NormalExit ||
        client.exitCode() != 0)
        return {};
    const QByteArray out = client.readAllStandardOutput();
    // Empty means failure to callers, so a tool that succeeds silently yields a newline instead;
    // pressKeys() depends on this.
    return out.isEmpty() ? QByteArray("\n") : out;
}

WaylandClients::Client::Client(const QString& socket, const QString& program,
                               const QStringList& args) {
    m_process.setProcessEnvironment(clientEnvironment(socket));
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(program, args);
    m_process.waitForStarted(5000);
}

void WaylandClients::startWindow(QProcess& window, const QString& socket, const QString& title) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // Without DISPLAY the window cannot end up on an X server instead of the compositor under
    // test.
    env.remove(QStringLiteral("DISPLAY"));
    window.setProcessEnvironment(env);
    window.setProcessChannelMode(QProcess::ForwardedChannels);
    window.start(QStringLiteral(TOVANI_WAYLAND_WINDOW), {title});
}

WaylandClients::Client::~Client() {
    // Killed rather than asked to end, then waited for, so the process is gone before its QProcess
    // is destroyed.
    m_process.kill();
    m_process.waitForFinished(5000);
}

std::unique_ptr<WaylandClients::Client> WaylandClients::holdKeyboard(const QString& socket) {
    // It makes its keyboard at once, then sleeps until it is ended.
    return std::make_unique<Client>(socket, QStringLiteral("wtype"),
                                    QStringList{QStringLiteral("-s"), QStringLiteral("3600000")});
}

QImage WaylandClients::screenshot(const QString& socket) {
    const QByteArray png = run(socket, QStringLiteral("grim"), {QStringLiteral("-")});
    return QImage::fromData(png, "PNG");
}

bool WaylandClients::pressKeys(const QString& socket, const QStringList& keys) {
    // For the keys "a" and "Escape" the call becomes: wtype -d 200 -k a -k Escape.
    QStringList args{QStringLiteral("-d"), QStringLiteral("200")};
    for (const QString& key : keys)
        args << QStringLiteral("-k") << key;
    return !run(socket, QStringLiteral("wtype"), args).isEmpty();
}

bool WaylandClients::offers(const QString& socket, const QString& interface) {
    const QByteArray info = run(socket, QStringLiteral("wayland-info"));
    // The quotes on both sides make the whole name match: "wl_shm" is not found in a longer name
    // that starts with it.
    return info.contains("interface: '" + interface.toLatin1() + '\'');
}

QRect WaylandClients::changedBox(const QImage& image, const QImage& before) {
    const QImage now = image.convertToFormat(QImage::Format_RGB32);
    const QImage then = before.convertToFormat(QImage::Format_RGB32);
    // Images of different sizes cannot be compared pixel by pixel, so the whole of `image` counts
    // as changed.
    if (now.size() != then.size())
        return now.rect();
    // Starts null and grows by union: changes at (3, 5) and (10, 7) give x 3, y 5, width 8, height
    // 3.
    QRect box;
    for (int y = 0; y < now.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        const auto* old = reinterpret_cast<const QRgb*>(then.constScanLine(y));
        for (int x = 0; x < now.width(); ++x)
            if ((line[x] & 0xffffff) != (old[x] & 0xffffff))
                box |= QRect(x, y, 1, 1);
    }
    return box;
}
