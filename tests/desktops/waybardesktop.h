#pragma once

#include "dbusmockfixture.h"
#include "headlesssway.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// The headless sway with waybar 0.9.17 along the top (26 px) holding its tray module alone,
// logind and a session bus of its own, and what a user does there: a pointer (the seat has
// none: a virtual one of tovani_pointerclient), keys (wtype) and looking (grim, sway's tree).
class WaybarDesktop {
public:
    ~WaybarDesktop();
    bool start();
    bool startBar();
    void stopBar();

    QString socket() const { return m_sway.socket(); }
    PrivateBus& session() { return m_session; }
    PrivateBus& system() { return m_system; }

    QImage screen() const;
    bool moveTo(const QPoint& at);
    bool click(const QPoint& at, int button);
    bool keys(const QStringList& names) const;
    // Where sway shows the window titled `title`, if it does.
    std::optional<QRect> window(const QString& title) const;

private:
    QProcessEnvironment clientEnvironment() const;
    bool pointer(const QString& command);

    QTemporaryDir m_folder;
    HeadlessSway m_sway;
    PrivateBus m_system;
    PrivateBus m_session;
    QProcess m_bar;
    QProcess m_pointer;
};
