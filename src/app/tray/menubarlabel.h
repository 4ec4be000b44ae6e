#pragma once

#include "sessioncontroller.h"

#include <QObject>
#include <QString>

class AppSettings;

// What the tray shows for the session: the state's symbol, the countdown beside it while the
// user asked for it and there is one, and the text that names the state. Each change is
// announced once, when the value really changes, so that nothing is redrawn or sent to the
// tray host while it stays the same.
class MenuBarLabel : public QObject {
    Q_OBJECT

public:
    MenuBarLabel(SessionController& session, AppSettings& settings, QObject* parent = nullptr);

    // "cup.and.saucer" (inactive), "cup.and.saucer.fill" (active), "pause.circle" (paused).
    QString symbol() const { return m_symbol; }
    // "0:27" while the countdown is shown; empty otherwise.
    QString countdown() const { return m_countdown; }
    // "Tovani, Active", "Tovani, Inactive" or "Tovani, Paused".
    QString accessibleText() const { return m_accessibleText; }
    // The accessible text, followed by the countdown while it is shown.
    QString toolTip() const;
    bool isActive() const;

signals:
    void symbolChanged();
    void textChanged();

private:
    void refresh();

    SessionController& m_session;
    AppSettings& m_settings;
    QString m_symbol;
    QString m_countdown;
    QString m_accessibleText;
    // Held while a countdown is shown, so that the engine moves it every second.
    SessionController::SecondsWatch m_countdownWatch;
};
