/*
 * Records a shortcut through an event filter on the whole application, which hands key presses to
 * handleKeyPress() and so to the settings. The recorder keeps no copy of the shortcut: the display
 * text is read from the settings, and their change signal is passed on. Starting suspends the
 * global hot key and installs the filter; stopping undoes both, so each way out of a recording
 * goes through stopRecording().
 */
#include "shortcutrecorder.h"

#include "appsettings.h"
#include "hotkeyservice.h"
#include "keycomboevent.h"
#include "shortcutkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}
} // namespace

ShortcutRecorder::ShortcutRecorder(AppSettings& settings, HotKeyService& hotKeys, Beep beep,
                                   QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_hotKeys(hotKeys)
    , m_beep(std::move(beep)) {
    // Also reports changes made elsewhere, since displayString and hasShortcut share this one
    // signal.
    connect(&m_settings, &AppSettings::hotKeyChanged, this,
            &ShortcutRecorder::displayStringChanged);
}

// Without this, destroying the recorder in the middle of a recording would leave the hot key
// suspended. The hot-key service must therefore outlive the recorder.
ShortcutRecorder::~ShortcutRecorder() {
    stopRecording();
}

QString ShortcutRecorder::displayString() const {
    const auto& combo = m_settings.hotKey();
    return combo ? ShortcutKeys::displayString(*combo) : QString();
}

bool ShortcutRecorder::hasShortcut() const {
    return m_settings.hotKey().has_value();
}

QString ShortcutRecorder::defaultDisplayString() {
    return ShortcutKeys::displayString(KeyCombo::defaultHotKey());
}

void ShortcutRecorder::setWindow(QWindow* window) {
    if (m_window == window)
        return;
    // The pointer clears itself when the window is destroyed; from then on presses to any window
    // count.
    m_window = window;
    emit windowChanged();
}

void ShortcutRecorder::startRecording() {
    // Repeated on a second start, while the filter and the signal below are held to one each.
    m_hotKeys.setSuspended(true);
    const bool changed = !m_isRecording;
    m_isRecording = true;
    if (!m_monitorInstalled && qApp) {
        // On the application, so that shortcut overrides are seen before any item acts on them.
        qApp->installEventFilter(this);
        m_monitorInstalled = true;
    }
    if (changed)
        emit isRecordingChanged(true);
}

void ShortcutRecorder::stopRecording() {
    if (m_monitorInstalled && qApp)
        qApp->removeEventFilter(this);
    m_monitorInstalled = false;
    const bool wasRecording = m_isRecording;
    // Only a running recording lifts the suspension, so stopping an idle recorder, as the
    // destructor may do, leaves the service alone.
    if (wasRecording)
        m_hotKeys.setSuspended(false);
    m_isRecording = false;
    // Sent last, so that listeners find the recording over and the hot key already resumed.
    if (wasRecording)
        emit isRecordingChanged(false);
}

void ShortcutRecorder::toggleRecording() {
    if (m_isRecording)
        stopRecording();
    else
        startRecording();
}

void ShortcutRecorder::clear() {
    m_settings.setHotKey(std::nullopt);
}

void ShortcutRecorder::restoreDefault() {
    m_settings.setHotKey(KeyCombo::defaultHotKey());
}

void ShortcutRecorder::handleKeyPress(const QKeyEvent& event) {
    // Tested before anything else, so Escape cannot be recorded, not even with modifiers held.
    if (event.key() == Qt::Key_Escape) {
        stopRecording();
        return;
    }
    // Holding down the modifiers of a combination arrives as presses of the modifier keys
    // themselves; they are the start of a combination, not a refused one.
    if (isModifierKey(event.key()))
        return;
    const auto combo = ShortcutKeys::comboForEvent(event);
    if (!combo) {
        if (m_beep)
            m_beep();
        return;
    }
    // Stored while the hot key is still suspended; it is registered when recording ends.
    m_settings.setHotKey(combo);
    stopRecording();
}

bool ShortcutRecorder::isOurs(QObject* watched) const {
    auto* window = qobject_cast<QWindow*>(watched);
    // The filter sees events for every object of the application's main thread; those not
    // addressed to a window are left alone.
    if (!window)
        return false;
    return m_window ? window == m_window : true;
}

bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (!m_isRecording)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim every key, so that no shortcut or menu of the window acts on it.
        if (!m_window || QGuiApplication::focusWindow() == m_window) {
            // An accepted override makes Qt deliver the key as an ordinary press, which the
            // KeyPress case then records.
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        if (!isOurs(watched))
            return false;
        handleKeyPress(*static_cast<QKeyEvent*>(event));
        // True even when this press ended the recording, so that the window does not act on it as
        // well.
        return true;
    default:
        return false;
    }
}
