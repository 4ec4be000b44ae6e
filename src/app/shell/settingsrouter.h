#pragma once

#include "settingstab.h"

#include <QObject>

// Which settings tab is selected, so that any part of the program can open the settings window
// on a given tab. Lives as long as the process; not persisted.
class SettingsRouter : public QObject {
    Q_OBJECT
    Q_PROPERTY(SettingsTab::Value tab READ tab WRITE setTab NOTIFY tabChanged)

public:
    explicit SettingsRouter(QObject* parent = nullptr);

    SettingsTab::Value tab() const { return m_tab; }
    void setTab(SettingsTab::Value tab);

signals:
    void tabChanged(SettingsTab::Value tab);

private:
    SettingsTab::Value m_tab = SettingsTab::general;
};
