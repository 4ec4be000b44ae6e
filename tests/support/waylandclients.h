#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

// The everyday Wayland tools, run against a test's own compositor (its socket's absolute path):
// screenshots with grim, keys with wtype, the compositor's globals with wayland-info, a panel.
namespace WaylandClients {

// Runs `program` with `args` as a client of the compositor at `socket`: what it printed, or
// nothing when it failed.
QByteArray run(const QString& socket, const QString& program, const QStringList& args = {});

// A client that runs until this goes.
class Client {
public:
    Client(const QString& socket, const QString& program, const QStringList& args);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

private:
    QProcess m_process;
};
// A keyboard in the compositor's seat for as long as it lives (a virtual one, of wtype's): a
// seat without any gives no surface the keyboard focus, and each pressKeys() adds a keyboard
// of its own for a moment only, which takes the focus away again when it goes.
std::unique_ptr<Client> holdKeyboard(const QString& socket);

// The whole output; null when grim failed.
QImage screenshot(const QString& socket);
// Presses and releases keys (XKB names: "Escape") one after the other on a virtual keyboard,
// a moment apart, as a person types them.
bool pressKeys(const QString& socket, const QStringList& keys);
// Whether the compositor offers a global of that interface to its clients.
bool offers(const QString& socket, const QString& interface);
// Starts the tests' own Qt window (waylandwindow.cpp) titled `title` as a client of the
// compositor at `socket`; it changes its state on lines written to it ("fullscreen", "normal").
void startWindow(QProcess& window, const QString& socket, const QString& title);
// The box around every pixel of `image` that differs from `before`'s; empty when none.
QRect changedBox(const QImage& image, const QImage& before);

} // namespace WaylandClients
