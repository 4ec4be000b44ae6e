#pragma once

#include "keycombo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWindow>
#include <functional>

class AppSettings;
class HotKeyService;
class QKeyEvent;

// Captures the next key combination typed into the program's windows and stores it as the
// shortcut. While recording, the registered hot key is suspended, so typing the current
// shortcut reaches the recorder, and every key press is swallowed.
class ShortcutRecorder : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(QString displayString READ displayString NOTIFY displayStringChanged)
    Q_PROPERTY(bool hasShortcut READ hasShortcut NOTIFY displayStringChanged)
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // How the default shortcut reads: "Ctrl+Alt+Super+C".
    Q_PROPERTY(QString defaultDisplayString READ defaultDisplayString CONSTANT)

public:
    using Beep = std::function<void()>;

    ShortcutRecorder(AppSettings& settings, HotKeyService& hotKeys, Beep beep,
                     QObject* parent = nullptr);
    ~ShortcutRecorder() override;

    bool isRecording() const { return m_isRecording; }
    QString displayString() const;
    bool hasShortcut() const;
    static QString defaultDisplayString();

    // Only key presses to this window are recorded; with none, presses to any window.
    QWindow* window() const { return m_window; }
    void setWindow(QWindow* window);

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    // The main button: stops a running recording, else starts one.
    Q_INVOKABLE void toggleRecording();
    // The remove button: no shortcut.
    Q_INVOKABLE void clear();
    // The restore button: the default shortcut, also when it is already set.
    Q_INVOKABLE void restoreDefault();

    // One key press while recording: Escape ends it unchanged, a modifier key alone waits for
    // the rest of the combination, an unacceptable press beeps and goes on, an acceptable one
    // becomes the shortcut and ends it.
    void handleKeyPress(const QKeyEvent& event);

signals:
    void isRecordingChanged(bool recording);
    void displayStringChanged();
    void windowChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOurs(QObject* watched) const;

    AppSettings& m_settings;
    HotKeyService& m_hotKeys;
    Beep m_beep;
    QPointer<QWindow> m_window;
    bool m_isRecording = false;
    bool m_monitorInstalled = false;
};
