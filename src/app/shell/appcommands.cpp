/*
 * Joins a fixed table of commands with handlers set at run time. The table is filtered and
 * translated for the menu and turned into maps for QML, and trigger runs the handler for a number.
 * One flag both hides the update command from the lists and blocks it in trigger.
 */
#include "appcommands.h"

#include <QMetaEnum>
#include <QVariantMap>

namespace {
struct Row {
    AppCommands::Id id;
    const char* title;
    // Key sequences stay in QKeySequence's portable form, never translated.
    const char* shortcut;
};

// The order here is the order of the lists. Titles are only marked for translation and looked up
// on each call of available.
constexpr Row rows[] = {
    {AppCommands::checkForUpdates, QT_TRANSLATE_NOOP("AppCommands", "Check for Updates…"), nullptr},
    {AppCommands::settings, QT_TRANSLATE_NOOP("AppCommands", "Settings…"), "Ctrl+,"},
    {AppCommands::showTovani, QT_TRANSLATE_NOOP("AppCommands", "Show Tovani"), "Ctrl+0"},
    {AppCommands::startStop, QT_TRANSLATE_NOOP("AppCommands", "Start / Stop"), "Ctrl+Shift+S"},
    {AppCommands::pauseResume, QT_TRANSLATE_NOOP("AppCommands", "Pause / Resume"), "Ctrl+Shift+P"},
    {AppCommands::quit, QT_TRANSLATE_NOOP("AppCommands", "Quit Tovani"), "Ctrl+Q"},
};
} // namespace

AppCommands::AppCommands(QObject* parent)
    : QObject(parent) {}

// A second handler for the same command replaces the first.
void AppCommands::setHandler(Id id, std::function<void()> handler) {
    m_handlers[id] = std::move(handler);
}

void AppCommands::setUpdatesAvailable(bool available) {
    // An unchanged value emits nothing, so QML does not rebuild its entries.
    if (available == m_updatesAvailable)
        return;
    m_updatesAvailable = available;
    emit entriesChanged();
}

QList<AppCommands::Command> AppCommands::available() const {
    QList<Command> result;
    for (const Row& row : rows) {
        if (row.id != checkForUpdates || m_updatesAvailable)
            result.append({row.id, tr(row.title),
                           row.shortcut ? QString::fromLatin1(row.shortcut) : QString()});
    }
    return result;
}

QVariantList AppCommands::entries() const {
    QVariantList result;
    for (const Command& c : available()) {
        result.append(QVariantMap{{QStringLiteral("id"), int(c.id)},
                                  {QStringLiteral("title"), c.title},
                                  {QStringLiteral("shortcut"), c.shortcut}});
    }
    return result;
}

void AppCommands::trigger(int id) {
    // A number from QML that names no command is no Id at all (not even to compare).
    if (!QMetaEnum::fromType<Id>().valueToKey(id) || (id == checkForUpdates && !m_updatesAvailable))
        return;
    const auto it = m_handlers.find(Id(id));
    // A command without a handler, or with an empty one, does nothing; find adds no entry for it.
    if (it != m_handlers.end() && it->second)
        it->second();
}
