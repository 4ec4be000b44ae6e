#pragma once

#include <QProcess>
#include <memory>

// An XEmbed system tray (trayer, at the top right) on the test's X server: what a panel of an
// X11 desktop without StatusNotifierItem support offers.
class TestTray {
public:
    ~TestTray();
    // Starts it and waits until it owns the system tray selection of the screen.
    bool start();
    void stop();
    // Whether any program owns the system tray selection now.
    static bool isOwned();

private:
    std::unique_ptr<QProcess> m_process;
};
