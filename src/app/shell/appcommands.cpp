#include "appcommands.h"

#include <QMetaEnum>
#include <QVariantMap>

namespace {
const QList<AppCommands::Command>& table() {
    static const QList<AppCommands::Command> commands = {
        {AppCommands::checkForUpdates, QStringLiteral("Check for Updates…"), QString()},
        {AppCommands::settings, QStringLiteral("Settings…"), QStringLiteral("Ctrl+,")},
        {AppCommands::showTovani, QStringLiteral("Show Tovani"), QStringLiteral("Ctrl+0")},
        {AppCommands::startStop, QStringLiteral("Start / Stop"), QStringLiteral("Ctrl+Shift+S")},
        {AppCommands::pauseResume, QStringLiteral("Pause / Resume"),
         QStringLiteral("Ctrl+Shift+P")},
        {AppCommands::quit, QStringLiteral("Quit Tovani"), QStringLiteral("Ctrl+Q")},
    };
    return commands;
}
} // namespace

AppCommands::AppCommands(QObject* parent)
    : QObject(parent) {}

void AppCommands::setHandler(Id id, std::function<void()> handler) {
    m_handlers[id] = std::move(handler);
}

void AppCommands::setUpdatesAvailable(bool available) {
    if (available == m_updatesAvailable)
        return;
    m_updatesAvailable = available;
    emit entriesChanged();
}

QList<AppCommands::Command> AppCommands::available() const {
    QList<Command> result;
    for (const Command& c : table()) {
        if (c.id != checkForUpdates || m_updatesAvailable)
            result.append(c);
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
    if (it != m_handlers.end() && it->second)
        it->second();
}
