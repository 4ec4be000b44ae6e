/*
 * Finds which followed apps run by reading the process list. follow() stores the apps, starts or
 * stops the timer and scans at once; each scan() turns a numbered folder into a Seen with look(),
 * tests it against the apps with runs(), and signals only when the resulting set differs from the
 * last.
 */
#include "procappwatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {
// What a process is, for matching: its program's file name and its command line's words.
struct Seen {
    QString program;
    QStringList words;
};

std::optional<Seen> look(const QString& folder) {
    // Only the user's own processes.
    if (QFileInfo(folder).ownerId() != ::getuid())
        return std::nullopt;
    QFile cmdline(folder + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return std::nullopt;
    Seen seen;
    for (const QByteArray& word : cmdline.readAll().split('\0')) {
        // The command line ends each word with a NUL, so the split leaves an empty piece at the
        // end.
        if (!word.isEmpty())
            seen.words << QString::fromLocal8Bit(word);
    }
    seen.program = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget().section(u'/', -1);
    return seen;
}

bool runs(const Seen& seen, const DesktopApps::App& app) {
    // An unreadable exe link leaves seen.program empty too; without this test the two empty names
    // would match.
    if (app.program.isEmpty())
        return false;
    if (seen.program == app.program)
        return true;
    // The exe link and the command line can differ: a process started as "/usr/bin/foo" whose exe
    // is "/usr/lib/foo/foo-bin" still matches "foo".
    if (!seen.words.isEmpty() && seen.words.first().section(u'/', -1) == app.program)
        return true;
    // A Flatpak app's processes carry its id; a program named like an id does too.
    return app.program.contains(QLatin1Char('.')) && seen.words.contains(app.program);
}
} // namespace

ProcAppWatch::ProcAppWatch(QString proc, QObject* parent)
    : AppWatch(parent)
    , m_proc(std::move(proc)) {
    m_timer.setInterval(scanSeconds * 1000);
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ProcAppWatch::scan);
}

void ProcAppWatch::follow(const QList<DesktopApps::App>& apps) {
    m_apps = apps;
    if (m_apps.isEmpty())
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
    // Also with no apps left: the scan then empties m_running and signals if anything was in it.
    scan();
}

void ProcAppWatch::scan() {
    QSet<QString> running;
    if (!m_apps.isEmpty()) {
        const QDir proc(m_proc);
        for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            entry.toLongLong(&number);
            // Skips folders such as "sys" that are no process.
            if (!number)
                continue;
            const auto seen = look(proc.filePath(entry));
            if (!seen)
                continue;
            for (const DesktopApps::App& app : std::as_const(m_apps)) {
                if (runs(*seen, app))
                    running.insert(app.id);
            }
        }
    }
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}
