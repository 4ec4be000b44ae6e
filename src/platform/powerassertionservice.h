#pragma once

#include "powerassertionplatform.h"

#include <QString>
#include <array>
#include <memory>

// Holds at most one system and one display assertion for the session engine. The desktop
// answers creations later: a kind asked for and not yet granted is pending; a release while
// pending gives the assertion back as soon as it arrives, and a hold while pending waits for
// the same answer instead of asking twice. A refused creation leaves the kind not held, and
// the next hold asks again.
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

    bool isHeld(Kind kind) const;
    // Asked for, not yet answered, and still wanted.
    bool isPending(Kind kind) const;
    bool holdsAny() const { return isHeld(Kind::system) || isHeld(Kind::display); }

private:
    struct Slots;

    PowerAssertionPlatform& m_platform;
    // Shared with the answers still on their way, which find it gone after destruction.
    std::shared_ptr<Slots> m_slots;
    quint32 m_userActivityAssertion = 0;
};
