#pragma once

#include "menubarlabel.h"
#include "trayitem.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

class AppSettings;
class SessionController;

// Tovani's permanent presence in the desktop's tray: the icon follows the session, with the
// countdown beside it where the tray shows text. It shows through the StatusNotifierItem when a
// watcher takes it, else through the fallback (XEmbed on X11) while a tray of that kind
// exists, moving back as soon as a watcher appears. When no tray has shown the icon by the end
// of the grace period after start-up, it says so, once.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // At login the panel may start after Tovani.
    static constexpr std::chrono::milliseconds gracePeriod{10000};

    // `fallback` may be null.
    TrayIcon(SessionController& session, AppSettings& settings, std::unique_ptr<TrayItem> primary,
             std::unique_ptr<TrayItem> fallback, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Starts showing the icon and the grace period.
    void start();
    bool isShown() const;
    TrayLook look() const;
    // What holds the session, for the tooltip; empty for none.
    void setExplanation(const QString& text);
    // The end of the grace period; its timer calls it.
    void gracePeriodEnded();

signals:
    // Left click, right click and middle click, with the icon's place (see TrayItem).
    void activated(const QRect& anchor);
    void contextMenuRequested(const QRect& anchor);
    void secondaryActivated();
    void activationTokenProvided(const QString& token);
    // No tray showed the icon within the grace period; `reason` says what was found.
    void noTray(const QString& reason);
    // After that, a tray shows the icon after all.
    void trayAppeared();

private:
    void connectItem(TrayItem& item);
    void choose();
    void refreshLook();

    MenuBarLabel m_label;
    QString m_explanation;
    std::unique_ptr<TrayItem> m_primary;
    std::unique_ptr<TrayItem> m_fallback;
    QTimer m_grace;
    // Said that no tray shows the icon, and no tray has shown it since.
    bool m_saidMissing = false;
};
