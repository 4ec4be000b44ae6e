#include "powerassertionservice.h"

namespace {
constexpr int assertionLevelOn = 255;
constexpr int userActiveLocal = 0;
} // namespace

QString PowerAssertionService::typeName(Kind kind) {
    return kind == Kind::system ? QStringLiteral("PreventUserIdleSystemSleep")
                                : QStringLiteral("PreventUserIdleDisplaySleep");
}

PowerAssertionService::PowerAssertionService(PowerAssertionPlatform& platform)
    : m_platform(platform) {}

PowerAssertionService::~PowerAssertionService() {
    releaseAll();
    if (m_userActivityAssertion != 0)
        m_platform.releaseAssertion(m_userActivityAssertion);
}

void PowerAssertionService::hold(Kind kind, const QString& reason) {
    if (slot(kind))
        return;
    quint32 id = 0;
    if (m_platform.createAssertion(typeName(kind), assertionLevelOn, reason, id) != 0)
        return;
    slot(kind) = id;
}

void PowerAssertionService::releaseAll() {
    for (Kind kind : allKinds) {
        if (auto held = slot(kind)) {
            // Forget it first: a release that fails is never retried.
            slot(kind).reset();
            m_platform.releaseAssertion(*held);
        }
    }
}

void PowerAssertionService::declareUserActivity(const QString& reason) {
    m_platform.declareUserActivity(reason, userActiveLocal, m_userActivityAssertion);
}
