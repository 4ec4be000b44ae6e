/*
 * Keeps one point per autosave name in an INI file; load and save each open that file afresh and
 * share the key "<name>/position".
 */
#include "windowplacementstore.h"

#include <QDir>
#include <QSettings>

QString WindowPlacementStore::standardPath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/tovani/windows.conf");
}

WindowPlacementStore::WindowPlacementStore(QString path)
    : m_path(std::move(path)) {}

std::optional<QPoint> WindowPlacementStore::load(const QString& autosaveName) const {
    const QSettings file(m_path, QSettings::IniFormat);
    const QVariant value = file.value(autosaveName + QStringLiteral("/position"));
    // A missing key gives an invalid variant and a plain hand-written value a string; both end as
    // nullopt rather than as a point at (0, 0).
    if (!value.canConvert<QPoint>() || value.typeId() != QMetaType::QPoint)
        return std::nullopt;
    return value.toPoint();
}

void WindowPlacementStore::save(const QString& autosaveName, QPoint framePosition) {
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(autosaveName + QStringLiteral("/position"), framePosition);
}
