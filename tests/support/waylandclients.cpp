#include "waylandclients.h"

#include <QFileInfo>
#include <QProcess>

namespace {
QProcessEnvironment clientEnvironment(const QString& socket) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    // libwayland wants a runtime folder even for a socket given by its path.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFileInfo(socket).absolutePath());
    return env;
}
} // namespace

WaylandClients::HeldKeyboard::HeldKeyboard(const QString& socket) {
    m_wtype.setProcessEnvironment(clientEnvironment(socket));
    m_wtype.setStandardErrorFile(QProcess::nullDevice());
    // It makes its keyboard at once, then sleeps until it is ended.
    m_wtype.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("3600000")});
    m_wtype.waitForStarted(5000);
}

WaylandClients::HeldKeyboard::~HeldKeyboard() {
    m_wtype.kill();
    m_wtype.waitForFinished(5000);
}

QByteArray WaylandClients::run(const QString& socket, const QString& program,
                               const QStringList& args) {
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(socket));
    client.setStandardErrorFile(QProcess::nullDevice());
    client.start(program, args);
    if (!client.waitForFinished(20000) || client.exitStatus() != QProcess::NormalExit ||
        client.exitCode() != 0)
        return {};
    const QByteArray out = client.readAllStandardOutput();
    return out.isEmpty() ? QByteArray("\n") : out;
}

QImage WaylandClients::screenshot(const QString& socket) {
    const QByteArray png = run(socket, QStringLiteral("grim"), {QStringLiteral("-")});
    return QImage::fromData(png, "PNG");
}

bool WaylandClients::pressKeys(const QString& socket, const QStringList& keys) {
    QStringList args{QStringLiteral("-d"), QStringLiteral("200")};
    for (const QString& key : keys)
        args << QStringLiteral("-k") << key;
    return !run(socket, QStringLiteral("wtype"), args).isEmpty();
}

bool WaylandClients::offers(const QString& socket, const QString& interface) {
    const QByteArray info = run(socket, QStringLiteral("wayland-info"));
    return info.contains("interface: '" + interface.toLatin1() + '\'');
}

QRect WaylandClients::contentBox(const QImage& image, QRgb background) {
    QRect box;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xffffff) != (background & 0xffffff))
                box |= QRect(x, y, 1, 1);
    }
    return box;
}
