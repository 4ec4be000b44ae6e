#pragma once

#include "appwatch.h"

#include <QString>
#include <QTimer>

// Apps followed by their processes, where no service manager tells when apps start: the
// user's processes are looked at now and then (every `scanSeconds`, and only while apps are
// followed), and an app runs while a process of the program its entry starts runs (by the
// program's file name or its command line's first word; for a Flatpak app, its id among the
// words).
class ProcAppWatch final : public AppWatch {
    Q_OBJECT

public:
    static constexpr int scanSeconds = 15;

    // `proc`: where the processes are listed (tests give a folder of their own).
    explicit ProcAppWatch(QString proc = QStringLiteral("/proc"), QObject* parent = nullptr);

    void follow(const QList<DesktopApps::App>& apps) override;
    QSet<QString> running() const override { return m_running; }

    // One look at the processes now.
    void scan();

private:
    QString m_proc;
    QList<DesktopApps::App> m_apps;
    QSet<QString> m_running;
    QTimer m_timer;
};
