#pragma once

#include "powerassertionplatform.h"

#include <QString>
#include <array>
#include <optional>

// Holds at most one system and one display assertion for the session engine.
class PowerAssertionService {
public:
    enum class Kind { system, display };
    static constexpr std::array allKinds{Kind::system, Kind::display};
    static QString typeName(Kind kind);

    explicit PowerAssertionService(PowerAssertionPlatform& platform);
    ~PowerAssertionService();
    PowerAssertionService(const PowerAssertionService&) = delete;
    PowerAssertionService& operator=(const PowerAssertionService&) = delete;

    void hold(Kind kind, const QString& reason);
    void releaseAll();
    void declareUserActivity(const QString& reason);

    bool isHeld(Kind kind) const { return slot(kind).has_value(); }
    bool holdsAny() const { return isHeld(Kind::system) || isHeld(Kind::display); }

private:
    std::optional<quint32>& slot(Kind kind) { return m_assertions[static_cast<size_t>(kind)]; }
    const std::optional<quint32>& slot(Kind kind) const {
        return m_assertions[static_cast<size_t>(kind)];
    }

    PowerAssertionPlatform& m_platform;
    std::array<std::optional<quint32>, 2> m_assertions;
    quint32 m_userActivityAssertion = 0;
};
