#include "fullscreenholds.h"

#include "appsettings.h"
#include "fullscreenwatch.h"

FullScreenHolds::FullScreenHolds(AppSettings& settings, SessionHolders& holders,
                                 FullScreenWatch* watch, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_holders(holders)
    , m_watch(watch) {
    if (watch) {
        connect(watch, &FullScreenWatch::fullScreenChanged, this, &FullScreenHolds::update);
        connect(watch, &FullScreenWatch::availableChanged, this, [this] {
            emit availableChanged();
            update();
        });
    }
    connect(&settings, &AppSettings::holdWhileFullScreenChanged, this, &FullScreenHolds::update);
    update();
}

bool FullScreenHolds::available() const {
    return m_watch && m_watch->available();
}

void FullScreenHolds::update() {
    const bool holds = m_settings.holdWhileFullScreen() && available() && m_watch->fullScreen();
    if (holds && !m_holder)
        m_holder = m_holders.begin({SessionHolders::Kind::fullScreen, QString(), std::nullopt});
    else if (!holds && m_holder)
        m_holders.end(*std::exchange(m_holder, std::nullopt));
}
