/*
 * Makes, shows, places and releases the program's windows. A request loads the factory if needed,
 * makes the window or finds it in its slot, sets its task-bar state and brings it forward. An
 * event filter on every window turns closing into hiding, and a hide that leaves nothing on screen
 * starts the countdown to the release. The release empties the slots and drops the factory, so
 * pointers to windows must not be kept across it. Moves are saved through a second timer, popups
 * excepted.
 */
#include "windowmanager.h"

#include "appsettings.h"
#include "diagnostics.h"
#include "settingsrouter.h"
#include "taskbarpresence.h"
#include "windowactivation.h"
#include "windowplacementstore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
constexpr int saveDelayMs = 400;
// A saved place counts as on screen when a title bar's worth of it is.
constexpr QPoint grabPoint(40, 12);
// A desktop's token is for the request it came with, answered at once.
constexpr qint64 tokenLifeMs = 10000;
} // namespace

WindowManager::WindowManager(SettingsRouter& router, FactoryLoader loader,
                             TaskbarPresence& presence, WindowPlacementStore& placements,
                             WindowActivation* activation, QObject* parent)
    : QObject(parent)
    , m_router(router)
    , m_loader(std::move(loader))
    , m_presence(presence)
    , m_placements(placements)
    , m_activation(activation) {
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &WindowManager::savePlacements);
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(defaultReleaseDelay);
    connect(&m_releaseTimer, &QTimer::timeout, this, &WindowManager::release);
}

WindowManager::~WindowManager() {
    // A move still waiting for its timer is written now. The filters go because the factory
    // destroys its windows while this object is already being taken apart.
    if (m_saveTimer.isActive())
        savePlacements();
    for (const QPointer<QWindow>& w : m_windows) {
        if (w)
            w->removeEventFilter(this);
    }
}

// The places are saved under these names: changing one loses the place remembered for that window.
QString WindowManager::autosaveName(WindowKind kind) {
    switch (kind) {
    case WindowKind::main:
        return QStringLiteral("MainWindow");
    case WindowKind::settings:
        return QStringLiteral("SettingsWindow");
    case WindowKind::updates:
        return QStringLiteral("UpdateWindow");
    case WindowKind::question:
        return QStringLiteral("QuestionWindow");
    case WindowKind::menuBar:
        return QStringLiteral("StatusPopup");
    case WindowKind::trayMenu:
        break;
    }
    return QStringLiteral("TrayMenu");
}

void WindowManager::show(WindowKind kind) {
    if (QWindow* w = make(kind))
        present(*w);
}

void WindowManager::showSettings(std::optional<SettingsTab::Value> tab) {
    if (tab)
        m_router.setTab(*tab);
    show(WindowKind::settings);
}

QList<std::pair<WindowKind, QWindow*>> WindowManager::visibleWindows() const {
    QList<std::pair<WindowKind, QWindow*>> visible;
    // The slot number is the enum value, so the order of the enum decides which window comes
    // forward last.
    for (size_t i = 0; i < m_windows.size(); ++i) {
        const WindowKind kind = WindowKind(i);
        if (m_windows[i] && m_windows[i]->isVisible() && !isPopup(kind))
            visible.append({kind, m_windows[i].data()});
    }
    return visible;
}

void WindowManager::bringVisibleWindowsForward() {
    // The token, if any, goes to the last: the one that ends up on top with the focus.
    const auto visible = visibleWindows();
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (i + 1 == visible.size()) {
            bringForward(*visible[i].second);
        } else {
            visible[i].second->raise();
            visible[i].second->requestActivate();
        }
    }
}

void WindowManager::reopen() {
    if (hasVisibleWindow())
        bringVisibleWindowsForward();
    else
        showMain();
}

void WindowManager::setActivationToken(const ActivationToken& token) {
    m_token = token;
    m_tokenAge.start();
}

// The token is cleared by whichever window comes forward first, even when it is too old to use:
// one set 9 s ago is passed on, one set 12 s ago is dropped.
void WindowManager::bringForward(QWindow& window) {
    const bool fresh = m_tokenAge.isValid() && m_tokenAge.elapsed() < tokenLifeMs;
    const ActivationToken token = fresh ? m_token : ActivationToken();
    m_token = {};
    if (m_activation) {
        m_activation->bringForward(window, token);
        return;
    }
    window.show();
    window.raise();
    window.requestActivate();
}

// Only visible windows are changed here; hidden ones take the stored value when they are next
// presented.
void WindowManager::setHiddenFromTaskbar(bool hidden) {
    m_hiddenFromTaskbar = hidden;
    for (const auto& visible : visibleWindows())
        m_presence.setSkipTaskbar(*visible.second, hidden);
}

void WindowManager::follow(AppSettings& settings) {
    const auto apply = [this](bool hidden) {
        setHiddenFromTaskbar(hidden);
        QTimer::singleShot(0, this, &WindowManager::bringVisibleWindowsForward);
    };
    apply(settings.hideDockIcon());
    connect(&settings, &AppSettings::hideDockIconChanged, this, [this, apply](bool hidden) {
        if (hidden != m_hiddenFromTaskbar)
            apply(hidden);
    });
}

bool WindowManager::hasVisibleWindow() const {
    return !visibleWindows().isEmpty();
}

bool WindowManager::hasWindows() const {
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [](const QPointer<QWindow>& w) { return !w.isNull(); });
}

bool WindowManager::anyShown() const {
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [](const QPointer<QWindow>& w) { return w && w->isVisible(); });
}

// Each call with nothing on screen starts the countdown afresh, so the delay runs from the last
// hide.
void WindowManager::releaseWhenUnused() {
    if (anyShown() || !m_factory)
        m_releaseTimer.stop();
    else
        m_releaseTimer.start();
}

void WindowManager::release() {
    // Checked again, since a window may have been shown since the countdown began.
    if (anyShown() || !m_factory)
        return;
    // The filters and slots are cleared before the factory destroys the windows, so that their
    // last events do not come back here and no slot is found half gone.
    for (QPointer<QWindow>& w : m_windows) {
        if (w)
            w->removeEventFilter(this);
        w = nullptr;
    }
    m_factory.reset();
    // Lets the next request load a factory again. After a loader that gave none, the early return
    // above keeps this from being reached, so it is not asked twice.
    m_loaderTried = false;
    // What the windows left for later goes now, and the heap they used back to the system:
    // the allocator would otherwise keep it for the rest of the process.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    emit windowsReleased();
}

QWindow* WindowManager::make(WindowKind kind) {
    QPointer<QWindow>& slot = m_windows[index(kind)];
    // The caller is about to use the window, so a countdown already running must not take it away.
    m_releaseTimer.stop();
    if (slot)
        return slot;
    if (!m_loaderTried) {
        m_loaderTried = true;
        m_factory = m_loader ? m_loader() : nullptr;
    }
    if (!m_factory)
        return nullptr;
    QWindow* w = m_factory->createWindow(kind);
    if (!w) {
        Diagnostics::log(
            QStringLiteral("windows: the %1 could not be made").arg(autosaveName(kind)));
        return nullptr;
    }
    // The slot is filled before the signal goes out, so that its receivers can already find the
    // window by its kind.
    slot = w;
    w->installEventFilter(this);
    if (!isPopup(kind)) {
        place(*w, kind);
        // Each move restarts the timer: moves at 0, 100 and 200 ms are written once, at about 600
        // ms. Moves of a hidden window, such as its first placing, are not saved.
        const auto moved = [this, w] {
            if (w->isVisible())
                m_saveTimer.start();
        };
        connect(w, &QWindow::xChanged, this, moved);
        connect(w, &QWindow::yChanged, this, moved);
    }
    emit windowCreated(kind, w);
    return w;
}

void WindowManager::place(QWindow& window, WindowKind kind) {
    if (const auto saved = m_placements.load(autosaveName(kind))) {
        // A saved place of (-30, 100) is tested at (10, 112) and kept on a screen that begins at
        // (0, 0); (-50, 100) is tested at (-10, 112) and, with no screen there, the window is
        // centred instead.
        if (QGuiApplication::screenAt(*saved + grabPoint)) {
            window.setFramePosition(*saved);
            return;
        }
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.setPosition(frame.topLeft());
    }
}

void WindowManager::present(QWindow& window) {
    // The task-bar state goes on the platform window before it is mapped.
    window.create();
    m_presence.setSkipTaskbar(window, m_hiddenFromTaskbar);
    // Only the minimized state is taken off, so a maximized window comes back maximized.
    if (window.windowStates() & Qt::WindowMinimized)
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    bringForward(window);
}

// Windows that are hidden are passed over and keep the place last saved for them.
void WindowManager::savePlacements() {
    m_saveTimer.stop();
    for (const auto& [kind, w] : visibleWindows())
        m_placements.save(autosaveName(kind), w->framePosition());
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        m_releaseTimer.stop();
    else if (event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &WindowManager::releaseWhenUnused);
    // Closing only hides: the same window, with its view state, comes back on the next show
    // until the windows are released.
    if (event->type() == QEvent::Close) {
        if (auto* w = qobject_cast<QWindow*>(watched)) {
            // The places are saved before the hide, because only visible windows are written.
            if (w != m_windows[index(WindowKind::menuBar)] &&
                w != m_windows[index(WindowKind::trayMenu)])
                savePlacements();
            // The event ends here: ignored and filtered out, it never reaches the window's own
            // close handling.
            event->ignore();
            w->hide();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
