#pragma once

#include "sessionholders.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class FullScreenWatch;

// A session held while the active window is full screen (a film, slides, a game), when the
// user asked for it and the desktop lets Tovani see it.
class FullScreenHolds : public QObject {
    Q_OBJECT
    // Whether this desktop tells which window is full screen; the Automation tab says so
    // plainly where it does not, instead of offering a switch that does nothing.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)

public:
    using Source = std::function<std::unique_ptr<FullScreenWatch>()>;

    // `source`: makes the watch, only while the setting is on; empty where the desktop offers
    // no way to see it.
    FullScreenHolds(AppSettings& settings, SessionHolders& holders, Source source,
                    QObject* parent = nullptr);
    ~FullScreenHolds() override;

    bool available() const;
    bool holding() const { return m_holder.has_value(); }

signals:
    void availableChanged();

private:
    void follow();
    void update();

    AppSettings& m_settings;
    SessionHolders& m_holders;
    Source m_source;
    std::unique_ptr<FullScreenWatch> m_watch;
    std::optional<SessionHolders::Id> m_holder;
};
