/*
 * Holds the selected tab and signals only when it really changes.
 */
#include "settingsrouter.h"

SettingsRouter::SettingsRouter(QObject* parent)
    : QObject(parent) {}

void SettingsRouter::setTab(SettingsTab::Value tab) {
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged(tab);
}
