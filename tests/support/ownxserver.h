#pragma once

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb), on the first free display: for what must not share the
// suite's X server (a panel that reserves room, a server the test kills).
class OwnXServer {
public:
    ~OwnXServer() { kill(); }
    // `arguments`: more of Xvfb's, e.g. "-extension", "XTEST" for a server without it.
    bool start(const QStringList& arguments = {});
    // ":N"
    QString display() const { return m_display; }
    void kill();

    // Runs `body` with the X tools of X11Desktop pointed at `display`.
    template <typename Body> static auto onDisplay(const QString& display, Body body) {
        const QByteArray previous = qgetenv("DISPLAY");
        qputenv("DISPLAY", display.toLocal8Bit());
        auto result = body();
        qputenv("DISPLAY", previous);
        return result;
    }

private:
    QProcess m_server;
    QString m_display;
};
