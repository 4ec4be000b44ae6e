/*
 * Begins and ends a full-screen session holder as the setting and the watch change. follow() makes
 * or drops the watch to match the setting, then update() compares what should be held with
 * m_holder and acts only on a difference, so repeated signals begin no second holder.
 */
#include "fullscreenholds.h"

#include "appsettings.h"
#include "fullscreenwatch.h"

FullScreenHolds::FullScreenHolds(AppSettings& settings, SessionHolders& holders, Source source,
                                 QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_holders(holders)
    , m_source(std::move(source)) {
    connect(&settings, &AppSettings::holdWhileFullScreenChanged, this, &FullScreenHolds::follow);
    follow();
}

FullScreenHolds::~FullScreenHolds() = default;

// Until the watch is made, the desktop is taken at its word that it tells.
bool FullScreenHolds::available() const {
    return m_source && (!m_watch || m_watch->available());
}

void FullScreenHolds::follow() {
    // Taken before the watch changes, since making or dropping it can change the answer of
    // available().
    const bool wasAvailable = available();
    if (!m_settings.holdWhileFullScreen()) {
        m_watch.reset();
    } else if (!m_watch && m_source) {
        m_watch = m_source();
        if (m_watch) {
            connect(m_watch.get(), &FullScreenWatch::fullScreenChanged, this,
                    &FullScreenHolds::update);
            connect(m_watch.get(), &FullScreenWatch::availableChanged, this, [this] {
                emit availableChanged();
                update();
            });
        }
    }
    if (available() != wasAvailable)
        emit availableChanged();
    update();
}

void FullScreenHolds::update() {
    const bool holds = m_settings.holdWhileFullScreen() && available() && m_watch->fullScreen();
    // m_holder is emptied as its id is handed to end(), so each holder is ended once.
    if (holds && !m_holder)
        m_holder = m_holders.begin({SessionHolders::Kind::fullScreen, QString(), std::nullopt});
    else if (!holds && m_holder)
        m_holders.end(*std::exchange(m_holder, std::nullopt));
}
